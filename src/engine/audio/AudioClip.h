#pragma once
// A named piece of PCM audio: mono or stereo float samples in -1..1, interleaved. Clips come from
// assets/audio/<name>.wav (16-bit PCM) or are synthesised from assets/audio/<name>.json.
//
// Recipe JSON:
//   { "sampleRate": 22050, "loop": false, "volume": 0.8,
//     "notes": [ { "wave": "square", "freq": 440, "to": 880, "duration": 0.2, "volume": 0.5,
//                  "attack": 0.01, "decay": 0.05, "sustain": 0.7, "release": 0.05,
//                  "at": 0.0, "duty": 0.5 } ] }
// Waves: sine, square, triangle, saw, noise, rest. Notes follow one another unless "at" gives a
// start time; "to" sweeps the frequency over the note; attack/decay/release are seconds inside
// the note's duration; sustain is a level. The clip lasts until the last note ends.
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    std::string name;
    int sampleRate = 22050;
    int channels = 1;
    bool loop = false;           // a recipe's suggestion (music); sources decide
    std::vector<float> samples;  // interleaved

    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    float length() const { return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate) : 0; }

    // Readers; nullptr with `error` set on failure.
    static std::shared_ptr<AudioClip> readWav(const std::filesystem::path& file, std::string& error);
    static std::shared_ptr<AudioClip> parseWav(const std::vector<unsigned char>& bytes, std::string& error);
    static std::shared_ptr<AudioClip> synthesize(const nlohmann::json& recipe, std::string& error);
    static std::shared_ptr<AudioClip> readRecipe(const std::filesystem::path& file, std::string& error);
    // Looks in `dir` for <name>.wav, then <name>.json.
    static std::shared_ptr<AudioClip> load(const std::filesystem::path& dir, const std::string& name,
                                           std::string& error);
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
