#pragma once

#include "platform/mci/DiscLayout.h"

#include <QString>

#include <memory>

// The contents of a disc image file: its table of contents and its audio.
class DiscImage
{
public:
    virtual ~DiscImage() = default;
    virtual const DiscLayout &layout() const = 0;
    // As CdDrive::readAudio; sectors that hold no audio come back silent.
    virtual bool readAudio(int frame, int count, char *buffer) = 0;

    // Opens a CUE sheet (.cue) or a cdrdao table of contents (.toc). The
    // image is checked before it is returned; a bad one gives null and a reason.
    static std::unique_ptr<DiscImage> open(const QString &path, QString *error);
};
