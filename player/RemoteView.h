#pragma once

#include "player/PlayerDisplay.h"
#include "player/VolumeView.h"

#include <QString>

// The remote player window as the player writes into it: the track display,
// the transport's pictures and enabled states, the volume, and its caption.
class RemoteView : public PlayerDisplay, public VolumeView
{
public:
    void setTimeDefinition(const QString &) override {} // the remote player has no lblTimeDef
    void setEjectEnabled(bool) override {}              // its "Eject" stays as it is

    virtual void setCaption(const QString &caption) = 0;
    virtual bool minimized() const = 0;
    // Its "Play" button is enabled (a disc was shown to it).
    virtual bool playEnabled() const = 0;
};
