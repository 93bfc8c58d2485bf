/*
 * Turns the text of an input script into sections of timed lines, or into one message naming the
 * file, the line and the problem. Each text line is split into words; the parser reads the time
 * from the first, picks a handler by the second and appends a ScriptLine to the newest section,
 * while a wait-until line opens the next section instead. A problem at any depth is thrown as a
 * LineError and caught in parse, which then gives back no script. Between lines the parser keeps
 * the newest section and the last time seen, so lines must be fed in file order.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/NumberText.h"

namespace engine {

namespace {

// A name's position is the value of its Key: key() casts the index found here to the enum, so "A"
// is 0 and "Space" is 36, and the order must match Key's. With fewer names than kKeyCount the last
// entries would be null pointers, which the search must not compare.
constexpr std::array<const char*, kKeyCount> kKeyNames = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
    "W", "X", "Y", "Z", "Digit0", "Digit1", "Digit2", "Digit3", "Digit4", "Digit5", "Digit6", "Digit7", "Digit8",
    "Digit9", "Space", "Escape", "Enter", "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "F1", "F2", "F3", "F4",
    "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt", "RightAlt"};

// Holds only what is wrong; parse puts the file name and line number in front.
struct LineError {
    std::string what;
};

std::string quotedWord(std::string_view word) { return "\"" + std::string(word) + "\""; }

// Words split at spaces; a stretch in double quotes keeps its spaces (the quotes go); a word
// starting with '#' begins a note that runs to the end of the line.
std::vector<std::string> wordsOf(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (const char c : line) {
        if (c == '"') {
            quoted = !quoted;
            // A quote begins a word even with nothing inside it, so "" gives an empty word rather
            // than none. Quotes may also open inside a word: ab"c d"e is the one word abc de.
            inWord = true;
        } else if (!quoted && std::isspace(static_cast<unsigned char>(c))) {
            // A run of spaces adds no words. The carriage return of a Windows line end counts as a
            // space too, which matters because readFile reads in binary.
            if (inWord) words.push_back(std::move(word));
            // A string that was moved from has unspecified contents, so it is emptied before the
            // next word.
            word.clear();
            inWord = false;
        } else if (!quoted && !inWord && c == '#') {
            break;
        } else {
            word += c;
            inWord = true;
        }
    }
    // Each line is split by itself, so a quoted stretch cannot run on into the next one.
    if (quoted) throw LineError{"a quote is not closed"};
    if (inWord) words.push_back(std::move(word));
    return words;
}

bool contains(const std::vector<std::string>& list, std::string_view word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

// Reads the whole text as a number or gives nothing. from_chars has to stop at the very end, so
// "12x" fails, as do empty text, a leading space or plus sign, and a value too large for T.
template <typename T>
std::optional<T> numberOf(std::string_view text) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// One line at a time, into sections.
class Parser {
public:
    // The first section exists from the start and has no wait, so add() has somewhere to write
    // before a wait-until is read. The word lists are kept by reference and must outlive the
    // parser.
    explicit Parser(const InputScriptWords& words) : words_(words) { sections_.emplace_back(); }

    // The words must not be empty, as the first is read at once, and they must live until the call
    // returns, since the handlers reach them through line_.
    void line(int number, const std::vector<std::string>& words) {
        number_ = number;
        line_ = &words;
        if (words[0] == "wait-until") return waitUntil();
        const ScriptTime due = time(words[0]);
        if (words.size() < 2) throw LineError{"a time with nothing to do"};
        const std::string& command = words[1];
        if (command == "press" || command == "release") return action(due, command == "press");
        if (command == "hold") return hold(due);
        if (command == "set") return set(due);
        if (command == "pose") return pose(due);
        if (command == "aim") return aim(due);
        if (command == "touch") return touch(due);
        if (command == "key") return key(due);
        if (command == "mouse") return mouse(due);
        // The built-in commands are matched first, so a program command that shares one of their
        // names is not reached.
        if (const auto* offered = programCommand(command)) return programLine(due, *offered);
        throw LineError{"unknown command " + quotedWord(command) + " (press, release, hold, set, pose, aim, touch, key, mouse" +
                        programCommandNames() + " or wait-until)"};
    }

    // Leaves the parser without a section, so no line may be read after this.
    std::vector<ScriptSection> take() { return std::move(sections_); }

private:
    // The index is not checked: a handler tests the word count before it asks for a word past the
    // command.
    const std::string& word(size_t index) const { return (*line_)[index]; }
    void expectWords(size_t count, const char* form) const {
        if (line_->size() != count) throw LineError{std::string("expected ") + form};
    }

    // Takes the last character as the unit and the rest as the number: "120f" is 120 frames,
    // "2.5s" is 2.5 seconds. It also moves the section's clock on, so a line may share the time of
    // the one before it but not precede it.
    ScriptTime time(const std::string& text) {
        const char unit = text.empty() ? '\0' : text.back();
        const std::string_view number(text.data(), text.empty() ? 0 : text.size() - 1);
        ScriptTime due;
        // Asking for a digit first keeps signs and words away from the number readers. "inf" ends
        // in f and "press" ends in s, yet both get the message about a missing time.
        const bool numeric = !number.empty() && number[0] >= '0' && number[0] <= '9';
        if (unit == 'f' && numeric) {
            const std::optional<uint64_t> frames = numberOf<uint64_t>(number);
            if (!frames) throw LineError{"a frame count is a whole number: " + quotedWord(text)};
            due.frames = *frames;
        } else if (unit == 's' && numeric) {
            const std::optional<double> seconds = numberOf<double>(number);
            if (!seconds || !std::isfinite(*seconds)) throw LineError{"not a number of seconds: " + quotedWord(text)};
            due.inFrames = false;
            due.seconds = *seconds;
        } else {
            throw LineError{"a line starts with its time (like 120f or 2.5s) or wait-until, not " + quotedWord(text)};
        }
        // Both units are compared as frames, 64 to the second: after 2.5s, which counts as 160,
        // 150f is refused and 160f is accepted. This is for the order check alone; the line keeps
        // its own unit.
        const double order = due.inFrames ? static_cast<double>(due.frames) : due.seconds * ScriptTime::kFramesPerSecond;
        if (order < lastOrder_) throw LineError{"the time goes backwards: " + text + " after " + lastTime_};
        lastOrder_ = order;
        lastTime_ = text;
        return due;
    }

    // The reference it returns holds only until the next line is added, when the vector may move
    // its elements.
    ScriptLine& add(const ScriptTime& due, InputEvent event) {
        ScriptLine& line = sections_.back().lines.emplace_back();
        line.number = number_;
        line.due = due;
        line.event = std::move(event);
        return line;
    }

    const std::string& actionName(size_t index) const {
        const std::string& name = word(index);
        if (!contains(words_.actions, name)) throw LineError{"unknown action " + quotedWord(name)};
        return name;
    }

    float number(size_t index) const {
        const std::optional<float> value = parseFloat(word(index));
        if (!value || !std::isfinite(*value)) throw LineError{"not a number: " + quotedWord(word(index))};
        return *value;
    }

    void action(const ScriptTime& due, bool pressed) {
        expectWords(3, pressed ? "press ACTION" : "release ACTION");
        // The player does not use this phase: it compares values and works the phases out itself.
        add(due, ActionEvent{actionName(2), ActionPhase::Performed, ActionValue::ofButton(pressed)});
    }

    // "5f hold ACTION 3" presses at frame 5 of the section, and the player releases it at frame 8.
    void hold(const ScriptTime& due) {
        expectWords(4, "hold ACTION FRAMES");
        const std::string& name = actionName(2);
        const std::optional<uint64_t> frames = numberOf<uint64_t>(word(3));
        // Zero is refused because a holdFrames of 0 marks a line without a release.
        if (!frames || *frames == 0) throw LineError{"a hold lasts a whole number of frames, 1 or more"};
        add(due, ActionEvent{name, ActionPhase::Performed, ActionValue::ofButton(true)});
        sections_.back().lines.back().holdFrames = *frames;
    }

    void set(const ScriptTime& due) {
        if (line_->size() != 4 && line_->size() != 5) throw LineError{"expected set ACTION X [Y]"};
        const std::string& name = actionName(2);
        // The word count picks the kind of value: four words give a single number, five a pair.
        const ActionValue value = line_->size() == 4 ? ActionValue(number(3)) : ActionValue(Vec2{number(3), number(4)});
        add(due, ActionEvent{name, ActionPhase::Performed, value});
    }

    HandNode node(size_t index) const {
        if (word(index) == "head") return HandNode::Head;
        if (word(index) == "left") return HandNode::Left;
        if (word(index) == "right") return HandNode::Right;
        throw LineError{"a pose is of head, left or right, not " + quotedWord(word(index))};
    }

    void pose(const ScriptTime& due) {
        expectWords(9, "pose head|left|right X Y Z PITCH YAW ROLL");
        const Vec3 position{number(3), number(4), number(5)};
        add(due, PoseEvent{node(2), position, Quat::fromEuler(number(6), number(7), number(8)), true});
    }

    void aim(const ScriptTime& due) {
        expectWords(5, "aim head|left|right at OBJECT");
        // An empty object name, written as "", is refused because an empty aimAt marks a line that
        // aims at nothing.
        if (word(3) != "at" || word(4).empty()) throw LineError{"expected aim head|left|right at OBJECT"};
        // Position and rotation stay at their defaults: the player takes only the node from here
        // and works out the rest when the line falls due.
        add(due, PoseEvent{node(2), {}, {}, true});
        sections_.back().lines.back().aimAt = word(4);
    }

    void touch(const ScriptTime& due) {
        expectWords(6, "touch down|move|up FINGER X Y");  // or FINGER at OBJECT
        TouchPhase phase = TouchPhase::Began;
        if (word(2) == "move") {
            phase = TouchPhase::Moved;
        } else if (word(2) == "up") {
            phase = TouchPhase::Ended;
        } else if (word(2) != "down") {
            throw LineError{"a touch goes down, moves or goes up, not " + quotedWord(word(2))};
        }
        const std::optional<int> finger = numberOf<int>(word(3));
        if (!finger || *finger < 0) throw LineError{"a finger is a whole number, 0 or more"};
        // Both forms have six words, so the fifth tells them apart: a coordinate or the word "at".
        if (word(4) == "at") {
            if (word(5).empty()) throw LineError{"expected touch down|move|up FINGER at OBJECT"};
            add(due, TouchEvent{*finger, phase, {}});
            sections_.back().lines.back().aimAt = word(5);
            return;
        }
        add(due, TouchEvent{*finger, phase, {number(4), number(5)}});
    }

    bool downOrUp(const char* form) const {
        expectWords(4, form);
        if (word(2) != "down" && word(2) != "up") throw LineError{std::string("expected ") + form};
        return word(2) == "down";
    }

    void key(const ScriptTime& due) {
        const bool pressed = downOrUp("key down|up KEY");
        const auto* found = std::find(kKeyNames.begin(), kKeyNames.end(), std::string_view(word(3)));
        if (found == kKeyNames.end()) throw LineError{"unknown key " + quotedWord(word(3))};
        add(due, KeyEvent{static_cast<Key>(found - kKeyNames.begin()), pressed});
    }

    void mouse(const ScriptTime& due) {
        // The count is tested first, as a bare "mouse" has no third word to look at.
        if (line_->size() > 2 && word(2) == "move") {
            expectWords(5, "mouse move X Y");
            add(due, MouseMoveEvent{{number(3), number(4)}});
            return;
        }
        const bool pressed = downOrUp("mouse move X Y, or mouse down|up left|right|middle");
        // The order must match MouseButton, since the index found is cast to it.
        constexpr std::array<const char*, kMouseButtonCount> kButtons = {"left", "right", "middle"};
        const auto* found = std::find(kButtons.begin(), kButtons.end(), std::string_view(word(3)));
        if (found == kButtons.end()) throw LineError{"unknown mouse button " + quotedWord(word(3))};
        add(due, MouseButtonEvent{static_cast<MouseButton>(found - kButtons.begin()), pressed});
    }

    // The pointer leads into the caller's word list; null means there is no such command.
    const std::pair<std::string, size_t>* programCommand(const std::string& name) const {
        const auto found = std::find_if(words_.commands.begin(), words_.commands.end(),
                                        [&name](const auto& command) { return command.first == name; });
        return found == words_.commands.end() ? nullptr : &*found;
    }

    std::string programCommandNames() const {
        std::string names;
        for (const auto& command : words_.commands) names += ", " + command.first;
        return names;
    }

    void programLine(const ScriptTime& due, const std::pair<std::string, size_t>& command) {
        const size_t count = command.second;
        if (line_->size() != 2 + count) {
            throw LineError{"expected " + command.first + " with " + std::to_string(count) +
                            (count == 1 ? " number" : " numbers")};
        }
        std::vector<float> numbers;
        for (size_t i = 0; i < count; ++i) numbers.push_back(number(2 + i));
        // The event stays empty: a command name that is not empty makes the player run the command
        // and ignore the event.
        ScriptLine& line = add(due, {});
        line.command = command.first;
        line.numbers = std::move(numbers);
    }

    void waitUntil() {
        if (line_->size() < 2) throw LineError{"expected wait-until EVENT [FIELD=VALUE ...]"};
        ScriptWait wait{word(1), {}};
        if (!contains(words_.events, wait.event)) throw LineError{"unknown event " + quotedWord(wait.event)};
        for (size_t i = 2; i < line_->size(); ++i) {
            // The first equals sign splits the word, so a=b=c is field a with value b=c. Both
            // sides must have text. A value with spaces can be quoted, as in name="Zombie C",
            // which arrives here as one word.
            const size_t equals = word(i).find('=');
            if (equals == 0 || equals == std::string::npos || equals + 1 == word(i).size()) {
                throw LineError{"expected FIELD=VALUE, not " + quotedWord(word(i))};
            }
            wait.fields.emplace_back(word(i).substr(0, equals), word(i).substr(equals + 1));
        }
        sections_.push_back({std::move(wait), {}});
        // Times in the new section count from its event, so the order check starts afresh. Without
        // this, 5f after a wait would be refused when the section above ended at 100f.
        lastOrder_ = 0.0;
        lastTime_.clear();
    }

    const InputScriptWords& words_;
    std::vector<ScriptSection> sections_;
    // Set by line() and valid only while that call runs.
    const std::vector<std::string>* line_ = nullptr;
    int number_ = 0;
    // The last time in this section, in frames at 64 to the second; lastTime_ is the same time as
    // written, for the message.
    double lastOrder_ = 0.0;
    std::string lastTime_;
};

}  // namespace

InputScript::Result InputScript::parse(std::string_view text, const std::string& fileName,
                                       const InputScriptWords& words) {
    Parser parser(words);
    std::istringstream in{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Blank lines and notes are counted too, so the number matches the file.
        ++number;
        try {
            const std::vector<std::string> lineWords = wordsOf(line);
            if (!lineWords.empty()) parser.line(number, lineWords);
        } catch (const LineError& error) {
            // The first error ends the reading, and the sections gathered so far go with the
            // parser.
            return {std::nullopt, fileName + ":" + std::to_string(number) + ": " + error.what};
        }
    }
    InputScript script;
    script.sections_ = parser.take();
    return {std::move(script), {}};
}

InputScript::Result InputScript::readFile(const std::filesystem::path& file, const InputScriptWords& words) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {std::nullopt, file.string() + ": cannot read the input script"};
    std::ostringstream text;
    // An empty file sets the fail bit on text but leaves its string empty, and parse turns that
    // into a script of one section without lines.
    text << in.rdbuf();
    return parse(text.str(), file.string(), words);
}

}  // namespace engine
