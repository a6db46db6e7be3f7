/*
 * Turns the command line into a LaunchOptions, or into the text of the first thing found wrong
 * with it. Parse pulls option names one at a time from Arguments, which splits off a value written
 * after an equals sign, then fetches the value for the options that need one and stores it in the
 * matching field. Checks on the editor options wait until all arguments are read, so the order in
 * which those are given does not matter. Texts are copied from the argument views into the
 * result's own strings.
 */
#include "platform/sdl/LaunchOptions.h"

#include <charconv>
#include <fmt/core.h>
#include <string_view>

namespace brixelo::platform {

namespace {

using Parsed = Result<LaunchOptions>;

// True only when the whole text is one decimal number that fits an int: "60" passes, while "",
// "60x", " 60" and "+60" fail. A minus sign is accepted, so callers check the range themselves.
// `out` may be written even when the result is false, as with "60x".
bool ParseInt(std::string_view text, int& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// Splits at the first lower-case x: "1280x720" gives 1280 and 720, while "1280x720x2" fails
// because "720x2" is not a whole number. `width` may already have changed when this returns false;
// Parse then drops the options along with it.
bool ParseSize(std::string_view text, int& width, int& height) {
    const size_t cross = text.find('x');
    return cross != std::string_view::npos && ParseInt(text.substr(0, cross), width) &&
           ParseInt(text.substr(cross + 1), height) && width > 0 && height > 0;
}

// Takes the value of an option, given as "--name VALUE" or "--name=VALUE".
class Arguments {
public:
    explicit Arguments(std::span<const char* const> arguments) : arguments_(arguments) {}
    bool Done() const { return index_ >= arguments_.size(); }
    // Call only while Done is false, since the index is not checked here. "--size=800x600" comes
    // back as "--size" with "800x600" set aside for Value. The split is at the first equals sign,
    // so "--data-dir=/a=b" keeps "/a=b" whole.
    std::string_view Next() {
        std::string_view argument = arguments_[index_++];
        // Drops a value the previous option did not take, so that it cannot pass for this one's.
        inlineValue_.reset();
        if (const size_t equals = argument.find('=');
            argument.starts_with("--") && equals != std::string_view::npos) {
            inlineValue_ = argument.substr(equals + 1);
            argument = argument.substr(0, equals);
        }
        return argument;
    }
    // Prefers the value from behind the equals sign, handing it out once, and otherwise consumes
    // the next argument whatever it looks like, even one that starts with dashes. None when the
    // arguments have run out.
    std::optional<std::string_view> Value() {
        if (inlineValue_) return std::exchange(inlineValue_, std::nullopt);
        if (Done()) return std::nullopt;
        return std::string_view(arguments_[index_++]);
    }

private:
    std::span<const char* const> arguments_;
    size_t index_ = 0;
    // An empty value ("--menu=") still counts as set here, so Value returns it and does not go on
    // to the next argument.
    std::optional<std::string_view> inlineValue_;
};

} // namespace

Result<LaunchOptions> LaunchOptions::Parse(std::span<const char* const> arguments) {
    LaunchOptions options;
    Arguments reader(arguments);
    while (!reader.Done()) {
        const std::string_view name = reader.Next();
        // This list has to agree with the branches below: an option that reads `value` but is
        // absent here would see an empty text, and the argument after it would be read as an
        // option name.
        const bool takesValue = name == "--data-dir" || name == "--screenshot" || name == "--frames" ||
                                name == "--size" || name == "--level-name" || name == "--collection" ||
                                name == "--tileset" || name == "--inputs" || name == "--renderer" ||
                                name == "--camera" || name == "--menu" || name == "--online-window" ||
                                name == "--editor-show";
        std::string_view value;
        if (takesValue) {
            auto given = reader.Value();
            // An empty value is refused like a missing one, so an empty text field after parsing
            // means that its option was not given.
            if (!given || given->empty()) return Parsed::Fail(fmt::format("{} needs a value", name));
            value = *given;
        }
        if (name == "--data-dir") {
            options.dataDir = std::string(value);
        } else if (name == "--screenshot") {
            options.screenshot = value;
        } else if (name == "--frames") {
            int frames = 0;
            if (!ParseInt(value, frames) || frames < 1)
                return Parsed::Fail(fmt::format("--frames needs a whole number above 0, not \"{}\"", value));
            options.frames = frames;
        } else if (name == "--size") {
            if (!ParseSize(value, options.width, options.height))
                return Parsed::Fail(fmt::format("--size needs WIDTHxHEIGHT, not \"{}\"", value));
        } else if (name == "--level-name") {
            options.levelName = value;
        } else if (name == "--collection") {
            // "Main/Main Quest" splits at index 4 into "Main" and "Main Quest". Only the first
            // slash counts, so later ones stay in the folder part; an empty part on either side is
            // refused.
            const size_t slash = value.find('/');
            if (slash == std::string_view::npos || slash == 0 || slash + 1 == value.size())
                return Parsed::Fail(fmt::format("--collection needs CATEGORY/FOLDER, not \"{}\"", value));
            options.category = value.substr(0, slash);
            options.collection = value.substr(slash + 1);
        } else if (name == "--tileset") {
            options.tileset = value;
        } else if (name == "--inputs") {
            options.inputs = value;
        } else if (name == "--renderer") {
            options.renderer = ParseRendererChoice(value);
            if (!options.renderer)
                return Parsed::Fail(fmt::format("--renderer needs auto, software or gpu, not \"{}\"", value));
        } else if (name == "--camera") {
            if (value != "keep" && value != "follow")
                return Parsed::Fail(fmt::format("--camera needs keep or follow, not \"{}\"", value));
            // Without --camera the field stays unset, which is distinct from both choices.
            options.keepLevelInView = value == "keep";
        } else if (name == "--menu") {
            options.menu = value;
        } else if (name == "--online-window") {
            options.onlineWindow = value;
        } else if (name == "--hd") {
            options.hd = true;
        } else if (name == "--fullscreen" || name == "--windowed") {
            // Both names write the same flag, so the last one given wins.
            options.fullscreen = name == "--fullscreen";
        } else if (name == "--headless") {
            options.headless = true;
        } else if (name == "--mute") {
            options.mute = true;
        } else if (name == "--editor") {
            options.editor = true;
        } else if (name == "--editor-show") {
            options.editorShow = value;
        } else {
            return Parsed::Fail(fmt::format("Unknown option \"{}\"", name));
        }
    }
    if (!options.editorShow.empty() && options.editorShow != "picker" && options.editorShow != "settings" &&
        options.editorShow != "help")
        return Parsed::Fail(
            fmt::format("--editor-show needs picker, settings or help, not \"{}\"", options.editorShow));
    // The editor edits only the player's own collections; without a level it opens on the lists.
    const bool editorChoice =
        options.category == "Editor" || (options.category.empty() && options.levelName.empty());
    // Judged after the loop because --collection may come after --editor. With --level-name alone
    // the category is empty but the level name is not, so --editor is refused.
    if (options.editor && !editorChoice)
        return Parsed::Fail(
            "--editor takes --collection Editor/FOLDER, with or without --level-name NAME, or neither");
    return Parsed::Ok(std::move(options));
}

const char* LaunchOptions::Usage() {
    // The defaults quoted here, such as 1280x720 and 60 frames, are plain text: a change to the
    // values in LaunchOptions has to be repeated by hand.
    return "Usage: brixelo [options]\n"
           "  --data-dir PATH              where saved data lives (default: $XDG_DATA_HOME/Brixelo)\n"
           "  --menu PANEL                 open the menu on start, levels, browser (the collection\n"
           "                               browser), skins, achievements, options or credits\n"
           "  --online-window NAME         show the login, download or share-code window over the menu\n"
           "                               with example contents (for pictures)\n"
           "  --level-name NAME            start with this level\n"
           "  --collection CATEGORY/FOLDER start with this collection (e.g. Main/Main Quest)\n"
           "  --tileset NAME               start with this tile set (e.g. \"Crystal Caves\")\n"
           "  --hd                         with its high-definition pictures\n"
           "  --inputs FILE                play these keys into the level (STEP KEY lines, see brixelo-sim)\n"
           "  --camera keep|follow         keep the level in view, or centre the player (saved)\n"
           "  --windowed | --fullscreen    how the window opens (F11 or Alt+Enter switches)\n"
           "  --size WIDTHxHEIGHT          window or screenshot size (default 1280x720)\n"
           "  --mute                       no sound\n"
           "  --editor                     open the level editor on its collection list, on the level list\n"
           "                               of --collection Editor/FOLDER, or on its --level-name (a new\n"
           "                               level when it does not exist yet)\n"
           "  --editor-show PART           with --editor: open the block picker, the level settings or\n"
           "                               the help (picker, settings or help; for screenshots)\n"
           "  --renderer auto|software|gpu what draws the window (default: the setting, else auto: the GPU\n"
           "                               when there is a real one, else the software renderer)\n"
           "  --screenshot FILE.png        draw offscreen, save the last frame and quit\n"
           "  --frames N                   frames to run before the screenshot (default 60), or with a\n"
           "                               window before quitting\n"
           "  --headless                   run 50 frames without any device and print a line\n"
           "  --version                    print the version and quit\n"
           "  --help                       this text\n";
}

} // namespace brixelo::platform
