#pragma once

#include <QString>

#include <functional>

// What the start-up gives the screens, and the places where the later screens
// hook into the main window's load.
class HostStartup
{
public:
    virtual ~HostStartup() = default;

    // The track named by the command line ("" or "1" to "99"), for the player.
    virtual QString commandTrack() const = 0;

    // The steps of the load that the screens fill in. Each runs once, in the
    // load's order: the CD title placeholder lblCDTitle, the remote player
    // (Load_Remote_Player) and the lookup client's identification.
    enum class Step
    {
        CdTitle,
        RemotePlayer,
        ClientIdentification
    };
    // A later registration for a step replaces the earlier one.
    virtual void setStartupStep(Step step, std::function<void()> run) = 0;
};
