/*
 * Turns scenario text into a list of checked steps, without touching any game state. loadScript
 * hands a file's bytes to parseScript, which cuts them into lines, has tokenize split a line into
 * words, and then lets Checker judge the command's shape by position. A malformed line is not
 * dropped: it stays in the list as a step carrying its error text, so the caller should look at
 * Script::errors() before running the steps. Two kinds of line become no step of their own when
 * well formed: header settings go to Script::header, and an "expect failure" is held back and
 * attached to the next step.
 */
#include "app/scenario/Script.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include "app/InputRecording.h"

namespace app::scenario {

bool parseDouble(std::string_view s, double& out) {
    // strtod on an empty string converts nothing and leaves end on the terminator, which would
    // pass the test below as the number 0.
    if (s.empty()) return false;
    std::string str(s);
    // strtod sets errno on a range error but never clears it, so an old value would fail a good
    // number.
    errno = 0;
    char* end = nullptr;
    out = std::strtod(str.c_str(), &end);
    // "1.5x" stops at the x and fails, "1e999" sets errno, and "inf" and "nan" are stopped by
    // isfinite. The output may have been written even when the result is false.
    return *end == '\0' && errno == 0 && std::isfinite(out);
}

bool parseInt(std::string_view s, long& out) {
    if (s.empty()) return false;
    std::string str(s);
    errno = 0;
    char* end = nullptr;
    // Base 10 is fixed, so "010" is 10 and not octal. "1.5" stops at the dot and fails; a value
    // too big for long sets errno and fails.
    out = std::strtol(str.c_str(), &end, 10);
    return *end == '\0' && errno == 0;
}

bool tokenize(std::string_view line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (c == '#') break;
        std::string word;
        bool quotedAny = false;
        // A word runs to the next unquoted blank; quotes may sit anywhere inside it.
        while (i < line.size()) {
            c = line[i];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') break;
            // A `#` ends the line even in the middle of a word: `Door#old` gives the single word
            // `Door`.
            if (c == '#') {
                words.push_back(std::move(word));
                if (words.back().empty() && !quotedAny) words.pop_back();
                return true;
            }
            // Quotes group text but do not end the word: `Main" Camera"2` becomes the one word
            // `Main Camera2`, and `""` gives an empty word that still counts as an argument.
            if (c == '"') {
                quotedAny = true;
                ++i;
                bool closed = false;
                while (i < line.size()) {
                    char q = line[i];
                    if (q == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                        word += line[i + 1];
                        i += 2;
                        continue;
                    }
                    if (q == '"') {
                        closed = true;
                        ++i;
                        break;
                    }
                    word += q;
                    ++i;
                }
                if (!closed) {
                    // The words before the open quote remain in the list, but the unfinished one
                    // is not added.
                    error = "unterminated quote";
                    return false;
                }
                continue;
            }
            word += c;
            ++i;
        }
        words.push_back(std::move(word));
    }
    return true;
}

namespace {

// The longest `wait` or `hold`: as many frames of the default frame time as a recording may
// repeat one frame.
constexpr double kMaxSeconds = InputRecording::kMaxRepeat / 60.0;

// An "expect failure" line with no command after it to be about.
void addStrayFailure(Script& script, int line) {
    // The step has an error and no expectFailure of its own, so Script::errors() reports it at the
    // line of the unused "expect failure".
    Step stray;
    stray.line = line;
    stray.text = "expect failure";
    stray.error = "\"expect failure\" must be followed by the command it is about";
    script.steps.push_back(std::move(stray));
}

bool oneOf(const std::string& w, std::initializer_list<const char*> options) {
    for (const char* o : options)
        if (w == o) return true;
    return false;
}

std::string choices(std::initializer_list<const char*> options) {
    std::string out;
    for (const char* o : options) out += (out.empty() ? "" : "|") + std::string(o);
    return out;
}

// The first non-empty error of several checks.
template <class... S>
std::string firstOf(const std::string& a, const S&... rest) {
    // The arguments are evaluated before the call, so later checks run even when an earlier one
    // has failed. A check passed here must therefore cope with words that are not there.
    if (!a.empty() || sizeof...(rest) == 0) return a;
    // Without the compile-time test the last round would instantiate firstOf with no argument,
    // which does not match the template.
    if constexpr (sizeof...(rest) > 0) return firstOf(rest...);
    return a;
}

// Checks a line's shape; returns an error text, empty when it is well formed.
class Checker {
public:
    // Keeps a reference, so the step must outlive the checker.
    explicit Checker(const Step& s) : s_(s) {}

    std::string run() {
        // Word 0 is the command and argc() leaves it out, so argument i is word(i) and the last
        // word is word(argc()). Names of objects, keys and scenes are not looked up here; only the
        // shape is judged.
        const std::string& cmd = s_.word(0);
        if (cmd == "prefs") return s_.argc() == 1 && s_.word(1) == "clear" ? "" : "expected \"prefs clear\"";
        if (cmd == "pref") return pref();
        if (cmd == "set") {
            if (s_.argc() != 2) return usage("set NAME.field VALUE");
            return s_.word(1).find('.') == std::string::npos ? "expected NAME.field, got \"" + s_.word(1) + "\"" : "";
        }
        // A build number or a scene name of the build list.
        if (cmd == "scene") return count(1, "scene N|NAME");
        // The count comes first in these lists, so a missing argument is answered with the usage
        // text.
        if (cmd == "wait") return firstOf(count(1, "wait SECONDS"), seconds(1));
        if (cmd == "frames") return firstOf(count(1, "frames N"), wholeNumber(1, 0, InputRecording::kMaxRepeat));
        if (cmd == "press" || cmd == "release" || cmd == "click") return count(1, cmd + " OBJECT");
        if (cmd == "tap") {
            if (s_.argc() == 0) return "";
            if (s_.argc() != 2) return usage("tap [X Y]");
            return firstOf(number(1, -1e9), number(2, -1e9));
        }
        if (cmd == "key" || cmd == "keydown" || cmd == "keyup") return count(1, cmd + " NAME");
        // The last word is the length and the ones before it are keys: in `hold Left Right 1.5`
        // argc() is 3 and word(3) is 1.5. At least two arguments are needed, so there is at least
        // one key.
        if (cmd == "hold") return s_.argc() >= 2 ? seconds(s_.argc()) : usage("hold KEY... SECONDS");
        if (cmd == "mouse") return mouse();
        if (cmd == "call") return call();
        if (cmd == "contact") {
            if (s_.argc() != 4) return usage("contact trigger|collision enter|stay|exit A B");
            if (!oneOf(s_.word(1), {"trigger", "collision"}))
                return "expected trigger or collision, got \"" + s_.word(1) + "\"";
            if (!oneOf(s_.word(2), {"enter", "stay", "exit"}))
                return "expected enter, stay or exit, got \"" + s_.word(2) + "\"";
            return "";
        }
        if (cmd == "place") {
            if (s_.argc() != 4 && s_.argc() != 5) return usage("place OBJECT X Y Z [YAW]");
            // YAW is word 5; number() accepts it when it is absent.
            return firstOf(number(2, -1e9), number(3, -1e9), number(4, -1e9), number(5, -1e9));
        }
        if (cmd == "net") return firstOf(count(1, "net offline|online"), keyword(1, {"offline", "online", "wifi", "carrier"}));
        if (cmd == "ads") return ads();
        if (cmd == "expect") return expect();
        if (cmd == "datadir" || cmd == "assets") return count(1, cmd + " PATH");
        return "unknown command \"" + cmd + "\"";
    }

private:
    std::string usage(const std::string& u) const { return "expected \"" + u + "\""; }
    std::string count(std::size_t n, const std::string& u) const { return s_.argc() == n ? "" : usage(u); }
    std::string countRange(std::size_t lo, std::size_t hi, const std::string& u) const {
        return s_.argc() >= lo && s_.argc() <= hi ? "" : usage(u);
    }
    std::string number(std::size_t i, double min) const {
        // A missing word passes, which lets optional arguments share this check. Whether the word
        // has to be there is for count() or countRange() to say.
        if (i >= s_.words.size()) return "";
        double d;
        if (!parseDouble(s_.word(i), d)) return "expected a number, got \"" + s_.word(i) + "\"";
        if (d < min) {
            char least[32];
            std::snprintf(least, sizeof least, "%.15g", min);  // -1e38 does not fit a long
            return "expected a number of at least " + std::string(least) + ", got " + s_.word(i);
        }
        return "";
    }
    std::string wholeNumber(std::size_t i, long min, long max = LONG_MAX) const {
        if (i >= s_.words.size()) return "";
        long n;
        if (!parseInt(s_.word(i), n)) return "expected a whole number, got \"" + s_.word(i) + "\"";
        if (n < min) return "expected a whole number of at least " + std::to_string(min) + ", got " + s_.word(i);
        if (n > max) return "expected a whole number of at most " + std::to_string(max) + ", got " + s_.word(i);
        return "";
    }
    // A length of play: at most as many frames as a recording may repeat one, so neither runs for ever.
    std::string seconds(std::size_t i) const {
        // Refuses non-numbers and negative lengths before the upper limit is looked at.
        if (std::string e = number(i, 0); !e.empty()) return e;
        double d = 0;
        // number() does not hand back the value, so the word is parsed again. The message cuts the
        // limit to whole seconds, so the figure it names is never above the real limit.
        if (i < s_.words.size() && parseDouble(s_.word(i), d) && d > kMaxSeconds)
            return "expected at most " + std::to_string(static_cast<long>(kMaxSeconds)) + " seconds, got " + s_.word(i);
        return "";
    }
    std::string keyword(std::size_t i, std::initializer_list<const char*> options) const {
        // A missing word passes here as well, so an optional flag needs no test of its own.
        if (i >= s_.words.size() || oneOf(s_.word(i), options)) return "";
        return "expected " + choices(options) + ", got \"" + s_.word(i) + "\"";
    }
    // The minimum of 0 suits its use for tolerances, which may not be negative.
    std::string optionalNumber(std::size_t i) const { return i < s_.words.size() ? number(i, 0) : ""; }

    std::string pref() const {
        // The positions are `set` 1, KEY 2, the type 3 and VALUE 4.
        if (s_.word(1) != "set" || s_.argc() != 4) return usage("pref set KEY int|float|string VALUE");
        const std::string& type = s_.word(3);
        // The store holds 32-bit integers and finite floats; anything else would wrap or
        // become infinity.
        if (type == "int") {
            long n;
            if (!parseInt(s_.word(4), n)) return "expected a whole number, got \"" + s_.word(4) + "\"";
            // Where long has 64 bits, 3000000000 parses and is refused here, being above
            // 2147483647. Where long has 32 bits, parseInt has already failed on it.
            if (n < INT_MIN || n > INT_MAX) return "the integer " + s_.word(4) + " is out of range for an int preference";
            return "";
        }
        if (type == "float") {
            double d;
            if (!parseDouble(s_.word(4), d)) return "expected a number, got \"" + s_.word(4) + "\"";
            // 1e39 is a finite double, so parseDouble accepts it, but it lies above FLT_MAX, about
            // 3.4e38.
            if (std::fabs(d) > FLT_MAX) return "the number " + s_.word(4) + " is out of the range of a float";
            return "";
        }
        if (type == "string") return "";
        return "expected int, float or string, got \"" + type + "\"";
    }

    std::string call() const {
        if (s_.argc() < 1 || s_.argc() > 3) return usage("call [OBJECT] Type.Method [ARG]");
        // `call OBJECT Type.Method [ARG]` or `call Type.Method [ARG]` (OBJECT:Type.Method too).
        std::size_t methodWord = 1;
        // Decides which word names the method. In `call Door Panel.Open` word 2 has a dot and is
        // no number, so it is the method. In `call Panel.Open 1.5` word 2 has a dot but parses as
        // a number, so it is the argument and word 1 stays the method.
        if (s_.argc() >= 2 && s_.word(2).find('.') != std::string::npos) {
            double d;
            if (!parseDouble(s_.word(2), d)) methodWord = 2;
        }
        // Three arguments fit only the form with a separate OBJECT, where the method is word 2.
        if (s_.argc() == 3 && methodWord == 1) return usage("call [OBJECT] Type.Method [ARG]");
        const std::string& m = s_.word(methodWord);
        // The last colon is used because the object part may hold one itself:
        // `tag:Player:Mover.Stop` leaves `Mover.Stop`. Searching for the dot after that keeps a
        // dot in the object's name from counting.
        auto colon = m.rfind(':');
        std::string rest = colon == std::string::npos ? m : m.substr(colon + 1);
        auto dot = rest.find('.');
        // Both sides of the dot must have text, so `.Open` and `Panel.` are refused.
        if (dot == std::string::npos || dot == 0 || dot + 1 == rest.size())
            return "expected Type.Method, got \"" + m + "\"";
        return "";
    }

    std::string mouse() const {
        if (s_.word(1) == "move") return firstOf(count(3, "mouse move X Y"), number(2, -1e9), number(3, -1e9));
        const char* u = "mouse left|right|middle down|up|click [X Y]";
        // Two arguments or four, never three: an X without its Y is an error.
        if (s_.argc() != 2 && s_.argc() != 4) return usage(u);
        return firstOf(keyword(1, {"left", "right", "middle"}), keyword(2, {"down", "up", "click"}), number(3, -1e9),
                       number(4, -1e9));
    }

    std::string ads() const {
        if (s_.argc() != 2) return usage("ads fill none|all | ads reward complete|close");
        if (s_.word(1) == "fill") return keyword(2, {"none", "all"});
        if (s_.word(1) == "reward") return keyword(2, {"complete", "close"});
        if (s_.word(1) == "latency") return number(2, 0);
        return "expected fill, reward or latency, got \"" + s_.word(1) + "\"";
    }

    std::string expect() const {
        const std::string& what = s_.word(1);
        if (what.empty()) return usage("expect WHAT ...");
        // Cannot wrap below zero: a non-empty word 1 means argc() is at least 1.
        auto args = s_.argc() - 1;  // after the sub-command
        if (what == "field") {
            if (args < 2 || args > 3) return usage("expect field [OBJECT:]Type.field VALUE [TOLERANCE]");
            // VALUE is not checked as a number, since a field may be compared with other text;
            // only the tolerance, word 4, must be numeric.
            return optionalNumber(4);
        }
        if (what == "active" || what == "inactive") return count(2, "expect " + what + " OBJECT");
        if (what == "pref") return firstOf(countRange(2, 4, "expect pref KEY [VALUE [TOLERANCE]]"), optionalNumber(4));
        if (what == "nopref") return count(2, "expect nopref KEY");
        if (what == "scene") return count(2, "expect scene N");
        if (what == "timescale") return firstOf(countRange(2, 3, "expect timescale VALUE [TOLERANCE]"), number(2, 0), optionalNumber(3));
        if (what == "log") return count(2, "expect log TEXT");
        if (what == "analytics") return countRange(2, 4, "expect analytics EVENT [KEY [TEXT]]");
        if (what == "sound") return count(2, "expect sound NAME");
        if (what == "text") return count(3, "expect text OBJECT TEXT");
        if (what == "visible" || what == "clickable") {
            std::string e = countRange(2, 3, "expect " + what + " OBJECT [true|false]");
            return e.empty() ? keyword(3, {"true", "false"}) : e;
        }
        if (what == "pos" || what == "scale" || what == "euler") {
            std::string e = countRange(4, 5, "expect " + what + " OBJECT x|y|z VALUE [TOLERANCE]");
            if (!e.empty()) return e;
            // The bound of -1e38 is there to let negative coordinates through, while the tolerance
            // must be 0 or more.
            return firstOf(keyword(3, {"x", "y", "z"}), number(4, -1e38), optionalNumber(5));
        }
        if (what == "adrequest") {
            std::string e = countRange(2, 3, "expect adrequest banner|interstitial|rewarded [npa|personal]");
            if (!e.empty()) return e;
            return firstOf(keyword(2, {"banner", "interstitial", "rewarded"}), keyword(3, {"npa", "personal"}));
        }
        if (what == "quit") return count(1, "expect quit");
        if (what == "no") {
            const std::string& kind = s_.word(2);
            // argc() counts `no` and the kind too, so one TEXT makes 3.
            if (kind == "log") return count(3, "expect no log TEXT");
            if (kind == "sound") return count(3, "expect no sound NAME");
            if (kind == "analytics") return countRange(3, 5, "expect no analytics EVENT [KEY [TEXT]]");
            return "expected \"expect no log|sound|analytics ...\", got \"expect no " + kind + "\"";
        }
        if (what == "playing") {
            std::string e = countRange(2, 3, "expect playing OBJECT [true|false]");
            return e.empty() ? keyword(3, {"true", "false"}) : e;
        }
        if (what == "failure") return count(2, "expect failure TEXT");
        // The short form comes after the fixed words, so those win. It has no `field` word, which
        // puts the tolerance at word 3 instead of 4.
        if (what.find('.') != std::string::npos)
            return firstOf(countRange(2, 3, "expect NAME.field VALUE [TOLERANCE]"), optionalNumber(3));
        return "unknown expectation \"expect " + what + "\"";
    }

    const Step& s_;
};

std::string trimmed(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
    return std::string(s.substr(a, b - a));
}

// The line without its trailing comment (a `#` outside quotes).
std::string withoutComment(std::string_view line) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Inside quotes the character after a backslash is skipped, so \" does not end the quoted
        // part and a later `#` still belongs to it. Skipping any other character does no harm, as
        // only quotes, backslashes and `#` matter here.
        if (line[i] == '\\' && quoted && i + 1 < line.size()) {
            ++i;
            continue;
        }
        if (line[i] == '"') quoted = !quoted;
        else if (line[i] == '#' && !quoted) return trimmed(line.substr(0, i));
    }
    return trimmed(line);
}

}  // namespace

std::vector<const Step*> Script::errors() const {
    std::vector<const Step*> out;
    // The pointers lead into steps, so they hold only while the script lives and its steps are not
    // added to or moved. A malformed line under an "expect failure" is left out because its error
    // is the wanted result.
    for (auto& s : steps)
        if (!s.error.empty() && !s.expectFailure) out.push_back(&s);
    return out;
}

Script parseScript(std::string_view text, std::string file) {
    Script script;
    script.file = std::move(file);
    std::optional<std::string> pendingFailure;
    int pendingLine = 0;
    bool commandsSeen = false;
    int lineNo = 0;
    std::size_t pos = 0;
    // With `<=` an empty text still gets one pass, and so does the empty rest after a final
    // newline; both are skipped as blank. After the last line pos is set to size + 1, which ends
    // the loop.
    while (pos <= text.size()) {
        std::size_t nl = text.find('\n', pos);
        std::string_view raw = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;

        Step step;
        step.line = lineNo;
        step.text = withoutComment(raw);
        std::string err;
        if (!tokenize(raw, step.words, err)) step.error = err;
        // Blank and comment lines leave the pending "expect failure" alone, so they may stand
        // between it and its command. A line whose first word has an open quote also has no words,
        // but its error keeps it from being skipped.
        if (step.words.empty() && step.error.empty()) continue;
        // A tokenizer error is kept: checking the cut-off word list would replace it with a
        // misleading one.
        if (step.error.empty()) step.error = Checker(step).run();

        if (step.error.empty() && step.word(0) == "expect" && step.word(1) == "failure") {
            // Two in a row: the earlier one has no command to be about. Adding it now keeps the
            // steps in line order.
            if (pendingFailure) addStrayFailure(script, pendingLine);
            pendingFailure = step.word(2);
            pendingLine = lineNo;
            continue;
        }
        // A header line that comes in time is not a step: it neither uses up a pending "expect
        // failure" nor counts as a command, so `assets` and `datadir` may come in either order. A
        // repeated one replaces the earlier value.
        if (step.error.empty() && (step.word(0) == "datadir" || step.word(0) == "assets")) {
            if (commandsSeen) {
                // Falls through to become a step with this error, so an "expect failure" before it
                // can cover it.
                step.error = "\"" + step.word(0) + "\" must come before the first command";
            } else {
                (step.word(0) == "datadir" ? script.header.dataDir : script.header.assets) = step.word(1);
                continue;
            }
        }
        // Malformed lines count as commands too, so a header setting after one is late.
        commandsSeen = true;
        if (pendingFailure) {
            step.expectFailure = std::move(pendingFailure);
            step.expectFailureLine = pendingLine;
            // Moving from an optional leaves it engaged with a moved-from string. Without the
            // reset the next step would be expected to fail as well.
            pendingFailure.reset();
        }
        script.steps.push_back(std::move(step));
    }
    if (pendingFailure) addStrayFailure(script, pendingLine);
    return script;
}

bool loadScript(const std::string& path, Script& out, std::string& error) {
    // Binary mode gives the bytes as stored; the carriage return of a CRLF line is treated as a
    // blank by tokenize and trimmed.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the file";
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    out = parseScript(ss.str(), path);
    // True means the file was opened, not that its lines are well formed. On failure the script
    // passed in is left as it was.
    return true;
}

}  // namespace app::scenario
