#pragma once
// A piece of audio: WAV data loaded from a file or from bytes, decoded once into the mixer's
// format, and played any number of times at once, each playback on its own SoundChannel.
// Loading is immediate; a file or bytes that are missing, broken or of an unsupported format
// leave the sound empty (length 0, play gives no channel), report on standard error and keep
// the message in get_loadError().
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "kit/EventDispatcher.h"
#include "kit/SoundChannel.h"
#include "kit/SoundTransform.h"
#include "kit/URLRequest.h"

namespace kit {

// Tag of a streamed sound. WAV data carries none, so "id3" is never sent for it.
class ID3Info {
public:
    std::string songName;
    std::string artist;
};

class Sound : public EventDispatcher {
public:
    Sound() = default;

    // Loads the file named by the request's url, replacing what was loaded before.
    // forcePlayAsMusic is accepted and changes nothing: every channel is mixed alike.
    void load(const URLRequest& stream, bool forcePlayAsMusic = false);
    // Loads WAV data from the first bytesLength bytes (at most the span's size).
    void loadCompressedDataFromByteArray(std::span<const unsigned char> bytes, std::size_t bytesLength,
                                         bool forcePlayAsMusic = false);
    // A new sound with the samples source decoded (its url and load error too), without
    // decoding again: one file played through several sounds is decoded and held once.
    static std::shared_ptr<Sound> sharing(const Sound& source);
    // Nothing streams in the background, so there is nothing to close; the data stays.
    void close() {}

    // Starts a playback startTime ms into the sound; after reaching the end it starts again
    // from startTime loops more times. Null when the sound is empty or every one of the
    // mixer's channels is taken. transform null: volume 1, pan 0.
    std::shared_ptr<SoundChannel> play(double startTime = 0, int loops = 0,
                                       const std::shared_ptr<SoundTransform>& sndTransform = nullptr);

    // Length in milliseconds.
    double get_length() const;
    const ID3Info& get_id3() const { return _id3; }
    const std::string& get_url() const { return _url; }
    // Why the latest load failed, or "" after a successful one.
    const std::string& get_loadError() const { return _loadError; }

private:
    void setSamples(std::vector<float> samples);
    void fail(const std::string& message);

    std::shared_ptr<const std::vector<float>> _samples;
    ID3Info _id3;
    std::string _url;
    std::string _loadError;
};

}  // namespace kit
