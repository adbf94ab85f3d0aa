#pragma once
// Loudness and stereo placement handed to a sound channel.
namespace kit {

class SoundTransform {
public:
    // 0 silent .. 1 full; values above 1 amplify.
    double volume = 1;
    // -1 left only .. 0 centre .. 1 right only.
    double pan = 0;

    SoundTransform() = default;
    explicit SoundTransform(double vol, double panning = 0) : volume(vol), pan(panning) {}
};

}  // namespace kit
