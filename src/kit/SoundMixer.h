#pragma once
// The mix as a whole: where it plays (the sound card, or a null sink that consumes it at real
// rate on Lib::getTimer() when there is no card) and the main-thread delivery of
// "soundComplete". Lib::runFrame calls dispatchCompleted once a pass.
namespace kit {

class SoundMixer {
public:
    static constexpr int RATE = 44100;
    static constexpr int MAX_CHANNELS = 32;

    // Advances the null sink to Lib::getTimer(), then sends "soundComplete" to the channel of
    // every playback that reached its end, each once, in the order they ended.
    static void dispatchCompleted();
    // Stops every channel; none of them completes.
    static void stopAll();
    // Writes the next frames of the mix (interleaved stereo, -1..1) into out, as a sink pulls
    // them; playing channels advance by that much.
    static void mix(float* out, int frames);
    // Number of channels playing now.
    static int get_playingChannels();

    // Opens the sound card once; with none (or SDL's dummy driver) the null sink plays.
    // Sound.play calls it.
    static void openSink();
    // True when a sound card plays the mix.
    static bool get_hasDevice();
    // Mixes, on the null sink, every frame due by Lib::getTimer(); nothing with a card. While
    // no channel plays the sink's clock only follows the timer, so a new channel starts now.
    static void advanceNullSink();
};

}  // namespace kit
