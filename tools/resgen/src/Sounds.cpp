/*
 * Synthesises the beep and jingle as interleaved stereo 16-bit frames at 44100 Hz and maps
 * resource file names to their generators. beepWav and jingleWav compute each frame's left and
 * right value, convert them with sample, and pass the list to encodeWav. fileNames and generate
 * must name the same files, since main writes whatever generate returns for each listed name.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "Resgen.h"

namespace resgen {

namespace {
constexpr double RATE = 44100;

// Clamps to ±32767, so values at or beyond ±1 give full scale.
int16_t sample(double v) { return static_cast<int16_t>(std::clamp<long>(std::lround(v * 32767), -32767, 32767)); }
}  // namespace

// 3456 frames (about 0.08 s) of an 880 Hz tone with a short attack and a linear fade.
Bytes beepWav() {
    const int frames = 3456;
    std::vector<int16_t> out;
    out.reserve(frames * 2);
    for (int i = 0; i < frames; ++i) {
        const double t = i / RATE;
        // A linear 88-frame (about 2 ms) rise, multiplied by a linear fall that reaches zero at
        // the last frame.
        const double envelope = std::min(1.0, i / 88.0) * (1.0 - static_cast<double>(i) / frames);
        const double v = 0.45 * envelope * std::sin(2 * std::numbers::pi * 880 * t);
        out.push_back(sample(v));
        out.push_back(sample(v));
    }
    return encodeWav(out);
}

// 109440 frames (about 2.5 s): a rising arpeggio, each note panned a little further right,
// then the chord held and fading out.
Bytes jingleWav() {
    const int frames = 109440;
    struct Note {
        double start, frequency, pan;
    };
    const Note notes[] = {{0.00, 523.25, 0.3}, {0.15, 659.25, 0.4}, {0.30, 783.99, 0.6},
                          {0.45, 1046.50, 0.7}, {0.75, 523.25, 0.5}, {0.75, 659.25, 0.5},
                          {0.75, 783.99, 0.5}};
    std::vector<int16_t> out;
    out.reserve(frames * 2);
    for (int i = 0; i < frames; ++i) {
        const double t = i / RATE;
        double left = 0, right = 0;
        for (const Note& n : notes) {
            const double age = t - n.start;
            if (age < 0) continue;
            // Only the three chord notes start at 0.75 s; they decay at 1.6 per second against 6
            // per second for the arpeggio notes.
            const bool held = n.start >= 0.75;
            const double decay = held ? std::exp(-age * 1.6) : std::exp(-age * 6.0);
            const double attack = std::min(1.0, age / 0.005);
            const double phase = 2 * std::numbers::pi * n.frequency * age;
            const double v = 0.16 * attack * decay * (std::sin(phase) + 0.3 * std::sin(2 * phase));
            left += v * (1 - n.pan);
            right += v * n.pan;
        }
        // The last 0.1 s fades to silence.
        const double tail = std::min(1.0, (frames - i) / (0.1 * RATE));
        out.push_back(sample(left * 2 * tail));
        out.push_back(sample(right * 2 * tail));
    }
    return encodeWav(out);
}

std::vector<std::string> fileNames() {
    return {"GraphicAutoAlt.png", "GraphicDefault.png", "JingleSound.wav", "BeepSound.wav", "GraphicLogo.png",
            "GraphicCursor.png",  "GraphicButton.png",  "GraphicAuto.png"};
}

// An unknown name gives empty bytes, which main would write as an empty file.
Bytes generate(const std::string& name) {
    if (name == "GraphicAutoAlt.png") return autoTilesPng(true);
    if (name == "GraphicAuto.png") return autoTilesPng(false);
    if (name == "GraphicDefault.png") return defaultPng();
    if (name == "GraphicLogo.png") return logoPng();
    if (name == "GraphicCursor.png") return cursorPng();
    if (name == "GraphicButton.png") return buttonPng();
    if (name == "BeepSound.wav") return beepWav();
    if (name == "JingleSound.wav") return jingleWav();
    return {};
}

}  // namespace resgen
