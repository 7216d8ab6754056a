#pragma once

// The two pictures of imgVolume (imgList "Volume" and "Mute").
enum class VolumePicture
{
    Volume,
    Mute,
};

// A volume slider (sliVolume, positions 0 to 12) with its picture (imgVolume):
// the CD Player screen's and the remote player's.
class VolumeView
{
public:
    static constexpr int MaxPosition = 12;

    virtual ~VolumeView() = default;

    virtual int volumePosition() const = 0;
    virtual void setVolumePosition(int position) = 0;
    virtual void setVolumePicture(VolumePicture picture) = 0;
    virtual VolumePicture volumePicture() const = 0;
    // The slider (and the remote player's "Mute" button) usable or not.
    virtual void setVolumeEnabled(bool enabled) = 0;
};
