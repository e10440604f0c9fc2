/*
 * Turns WAV bytes or a JSON recipe into float sample buffers, reporting failure as a null result
 * plus error text rather than a partly filled clip. A lookup by name picks one of two file
 * readers; each reads its file, hands the content to a parser or synthesiser that knows nothing of
 * paths, then adds the file stem as the clip name or the path to the error. The synthesiser checks
 * every note before rendering, because the buffer length depends on the latest note end. Nothing
 * is shared between calls, so equal input gives equal samples.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "engine/core/JsonError.h"

namespace engine {

namespace {
// Assembles bytes lowest first, whatever the host's byte order: 44 AC 00 00 gives 44100. The top
// byte is widened to unsigned before its shift so that it cannot land in an int's sign bit.
uint32_t le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
}  // namespace

// Walks the chunks once, remembering the format fields and where the samples lie, and validates
// only afterwards, so "fmt " and "data" may come in either order and unknown chunks are skipped.
std::shared_ptr<AudioClip> AudioClip::parseWav(const std::vector<unsigned char>& b, std::string& error) {
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        error = "not a RIFF/WAVE file";
        return nullptr;
    }
    int channels = 0, rate = 0, bits = 0, format = 0;
    const unsigned char* data = nullptr;
    std::size_t dataSize = 0;
    std::size_t pos = 12;
    while (pos + 8 <= b.size()) {
        std::string id(b.begin() + static_cast<long>(pos), b.begin() + static_cast<long>(pos) + 4);
        std::size_t size = le32(&b[pos + 4]);
        std::size_t body = pos + 8;
        // The loop condition guarantees body <= b.size(), so this subtraction cannot wrap, and the
        // clamped size keeps later sample reads inside the buffer.
        if (size > b.size() - body) size = b.size() - body;  // tolerate a truncated last chunk
        if (id == "fmt ") {
            if (size < 16) {
                error = "fmt chunk too short";
                return nullptr;
            }
            format = le16(&b[body]);
            channels = le16(&b[body + 2]);
            rate = static_cast<int>(le32(&b[body + 4]));
            bits = le16(&b[body + 14]);
            // The sub-format code occupies bytes 24 and 25 of the chunk, hence the minimum of 26.
            if (format == 0xFFFE && size >= 26) format = le16(&b[body + 24]);  // extensible: sub-format
        } else if (id == "data") {
            data = &b[body];
            dataSize = size;
        }
        // RIFF chunks are padded to an even length that the size field leaves out: a 5-byte body
        // takes 6 bytes. Without the extra byte the next id would be read one byte early.
        pos = body + size + (size & 1);
    }
    if (!format) {
        error = "no fmt chunk";
        return nullptr;
    }
    if (format != 1 || bits != 16) {
        error = "only 16-bit PCM is supported";
        return nullptr;
    }
    if (channels < 1 || channels > 2 || rate < 1000 || rate > 192000) {
        error = "unsupported channel count or sample rate";
        return nullptr;
    }
    if (!data) {
        error = "no data chunk";
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->channels = channels;
    clip->sampleRate = rate;
    // Integer division drops an incomplete last frame: 7 bytes of stereo give 1 frame, so 2
    // samples.
    std::size_t frames = dataSize / (2u * static_cast<std::size_t>(channels));
    clip->samples.resize(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < clip->samples.size(); ++i)
        clip->samples[i] = static_cast<float>(static_cast<int16_t>(le16(data + 2 * i))) / 32768.0f;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::readWav(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return nullptr;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto clip = parseWav(bytes, error);
    if (!clip)
        error = file.string() + ": " + error;
    else
        clip->name = file.stem().string();
    return clip;
}

namespace {
// A missing key and a value of the wrong type both give the default, so neither is reported here.
float num(const nlohmann::json& j, const char* key, float def) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : def;
}

// Deterministic noise, so a recipe always makes the same clip.
struct Noise {
    // The shifts and xors can never leave zero once there, so the seed must be nonzero.
    uint32_t state = 0x12345678u;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Dividing by 2^31 maps the 32-bit state to 0..2, and subtracting 1 centres it on zero.
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};
}  // namespace

std::shared_ptr<AudioClip> AudioClip::synthesize(const nlohmann::json& recipe, std::string& error) {
    if (!recipe.is_object()) {
        error = "a recipe is an object with \"notes\"";
        return nullptr;
    }
    auto notesIt = recipe.find("notes");
    if (notesIt == recipe.end() || !notesIt->is_array() || notesIt->empty()) {
        error = "a recipe needs a non-empty \"notes\" list";
        return nullptr;
    }
    int rate = static_cast<int>(num(recipe, "sampleRate", 22050));
    if (rate < 4000 || rate > 96000) {
        error = "sampleRate out of range";
        return nullptr;
    }
    float master = num(recipe, "volume", 1.0f);

    struct Note {
        std::string wave;
        float f0, f1, start, dur, vol, a, d, s, r, duty;
    };
    std::vector<Note> notes;
    float cursor = 0, end = 0;
    for (std::size_t i = 0; i < notesIt->size(); ++i) {
        const auto& n = (*notesIt)[i];
        std::string where = "note " + std::to_string(i) + ": ";
        if (!n.is_object()) {
            error = where + "expected an object";
            return nullptr;
        }
        Note note;
        note.wave = n.value("wave", std::string("sine"));
        static const char* waves[] = {"sine", "square", "triangle", "saw", "noise", "rest"};
        if (std::none_of(std::begin(waves), std::end(waves), [&](const char* w) { return note.wave == w; })) {
            error = where + "unknown wave \"" + note.wave + "\"";
            return nullptr;
        }
        note.dur = num(n, "duration", -1);
        // A missing duration arrives as -1 and is refused here, which also keeps the later
        // division by n.dur valid.
        if (!(note.dur > 0) || note.dur > 600) {
            error = where + "duration must be between 0 and 600 seconds";
            return nullptr;
        }
        note.f0 = num(n, "freq", 440);
        note.f1 = num(n, "to", note.f0);
        // Half the sample rate is the highest frequency the samples can represent: 11025 Hz at the
        // default 22050.
        if (note.f0 < 0 || note.f1 < 0 || note.f0 > rate / 2.0f || note.f1 > rate / 2.0f) {
            error = where + "frequency out of range";
            return nullptr;
        }
        // An explicit "at" also moves the cursor: after a note at 1.0 lasting 0.5, the next one
        // without "at" starts at 1.5.
        note.start = n.contains("at") ? num(n, "at", 0) : cursor;
        if (note.start < 0) {
            error = where + "\"at\" must not be negative";
            return nullptr;
        }
        note.vol = num(n, "volume", 1);
        note.a = std::max(0.0f, num(n, "attack", 0.005f));
        note.d = std::max(0.0f, num(n, "decay", 0.0f));
        note.s = std::clamp(num(n, "sustain", 1.0f), 0.0f, 1.0f);
        note.r = std::max(0.0f, num(n, "release", 0.01f));
        note.duty = std::clamp(num(n, "duty", 0.5f), 0.01f, 0.99f);
        cursor = note.start + note.dur;
        // Notes may be placed earlier than their predecessors, so the last in the list need not
        // end last.
        end = std::max(end, cursor);
        notes.push_back(note);
    }

    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = rate;
    clip->channels = 1;
    clip->loop = recipe.value("loop", false);
    std::size_t total = static_cast<std::size_t>(std::llround(end * static_cast<double>(rate)));
    clip->samples.assign(total, 0.0f);
    // One generator serves all notes, so successive noise notes continue the sequence instead of
    // repeating it.
    Noise noise;
    constexpr double kTwoPi = 6.283185307179586;
    for (const Note& n : notes) {
        // A rest has already moved the cursor and the end; the zero-filled buffer supplies its
        // silence.
        if (n.wave == "rest") continue;
        std::size_t first = static_cast<std::size_t>(std::llround(n.start * static_cast<double>(rate)));
        std::size_t count = static_cast<std::size_t>(std::llround(n.dur * static_cast<double>(rate)));
        double phase = 0;
        float held = 0;
        // Start and count are rounded separately and can overrun the total by a sample: 10.5 +
        // 10.5 samples become 11 + 11, while the end rounds to 21.
        for (std::size_t k = 0; k < count && first + k < total; ++k) {
            float t = static_cast<float>(k) / static_cast<float>(rate);
            float u = t / n.dur;
            double freq = n.f0 + (n.f1 - n.f0) * u;
            double prev = phase;
            // Phase is accumulated in cycles and wrapped to 0..1, so a frequency sweep bends the
            // wave without jumps.
            phase += freq / rate;
            phase -= std::floor(phase);
            float v = 0;
            if (n.wave == "sine")
                v = static_cast<float>(std::sin(kTwoPi * phase));
            else if (n.wave == "square")
                v = phase < n.duty ? 1.0f : -1.0f;
            else if (n.wave == "triangle")
                v = static_cast<float>(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase);
            else if (n.wave == "saw")
                v = static_cast<float>(2 * phase - 1);
            else if (n.wave == "noise") {
                // A phase below the previous one means a cycle has wrapped: at 441 Hz and a rate
                // of 22050 each value lasts about 50 samples. At zero frequency every sample gets
                // a new value.
                if (freq <= 0 || phase < prev || k == 0) held = noise.next();  // sample-and-hold at freq
                v = held;
            }
            // ADSR inside the note: attack, decay to sustain, release at the end.
            float env = n.s;
            // A zero attack or decay makes its test false, which skips the stage and its division.
            // With attack 0.01, decay 0.05 and sustain 0.7, t = 0.035 is halfway down the decay
            // and gives 0.85.
            if (t < n.a)
                env = t / n.a;
            else if (t < n.a + n.d)
                env = 1.0f - (1.0f - n.s) * ((t - n.a) / n.d);
            float left = n.dur - t;
            // Release multiplies the level reached so far, so it also fades a note still in its
            // attack or decay.
            if (n.r > 0 && left < n.r) env *= std::max(0.0f, left / n.r);
            clip->samples[first + k] += v * env * n.vol * master;
        }
    }
    // Overlapping notes are summed, so limiting waits until all are mixed: 0.7 + 0.6 becomes 1.
    for (float& s : clip->samples) s = std::clamp(s, -1.0f, 1.0f);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::readRecipe(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot open " + file.string();
        return nullptr;
    }
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(in);
    } catch (const std::exception& e) {
        error = file.string() + ": " + jsonErrorText(e.what());
        return nullptr;
    }
    auto clip = synthesize(j, error);
    if (!clip)
        error = file.string() + ": " + error;
    else
        clip->name = file.stem().string();
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::load(const std::filesystem::path& dir, const std::string& name,
                                           std::string& error) {
    // Names are plain file stems: nothing that climbs out of the audio folder.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name == "." ||
        name == "..") {
        error = "bad clip name \"" + name + "\"";
        return nullptr;
    }
    // With an error code, a failed existence check counts as not found instead of throwing. A WAV
    // that exists but cannot be read returns its error without trying the recipe.
    std::error_code ec;
    auto wav = dir / (name + ".wav");
    if (std::filesystem::exists(wav, ec)) return readWav(wav, error);
    auto recipe = dir / (name + ".json");
    if (std::filesystem::exists(recipe, ec)) return readRecipe(recipe, error);
    error = "no clip \"" + name + "\" in " + dir.string();
    return nullptr;
}

}  // namespace engine
