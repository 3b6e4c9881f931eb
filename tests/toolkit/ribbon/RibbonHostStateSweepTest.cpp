// Damaged ribbon states swept through the host program as a user meets them: one state the host
// saved itself (customisable, as wide as the screen), and every mutation one generator makes of
// it (values of what a control's exchange reads at and past their bounds, its flags and hide
// flags, the tabs' captions, a control repeated in its group, a document type declaration behind byte order
// marks and other prolog), each loaded by a host run that saves back to the same file when it
// closes. One oracle for all: the file after the close holds the bytes it had, or a ".bad" copy
// holds them and the file the ribbon's own state; and the ribbon the run showed has every tab
// captioned, the application button, and every group whole, each control the state does not
// hide inside its group above the caption.
#include "tests/toolkit/ribbon/RibbonHostRun.h"
#include "tests/toolkit/ribbon/RibbonTestRibbon.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace ribbonhosttest;

// The host as wide as the screen: every group of the test ribbon shows there, none collapsed.
const wchar_t kHostOptions[] = L"--customizable --width 1280 --left 0 --list-groups ";
constexpr size_t kHostsAtOnce = 4;

// ---- the generator

struct Mutation {
    std::string name;
    std::string bytes;
    // The controls the state hides for good, when the ribbon takes it.
    std::set<int> hidden;
};

// Where the start tags of the text begin whose tag is `tag` ("<Control " and "<Control>", not
// "<Control2"), between from and to.
std::vector<size_t> StartTags(const std::string& text, const std::string& tag, size_t from = 0,
                              size_t to = std::string::npos)
{
    std::vector<size_t> found;
    const std::string open = "<" + tag;
    for (size_t at = text.find(open, from); at != std::string::npos && at < to;
         at = text.find(open, at + 1)) {
        const char next = at + open.size() < text.size() ? text[at + open.size()] : '\0';
        if (next == ' ' || next == '>' || next == '/') {
            found.push_back(at);
        }
    }
    return found;
}

// The end of the start tag at `at` (its '>'), outside quoted values.
size_t StartTagEnd(const std::string& text, size_t at)
{
    bool quoted = false;
    for (size_t i = at; i < text.size(); ++i) {
        if (text[i] == '"') {
            quoted = !quoted;
        } else if (text[i] == '>' && !quoted) {
            return i;
        }
    }
    return std::string::npos;
}

// The value of an attribute of the start tag at `at`, or "" without it.
std::string AttributeOf(const std::string& text, size_t at, const std::string& name)
{
    const std::string tag = text.substr(at, StartTagEnd(text, at) - at);
    const size_t found = tag.find(" " + name + "=\"");
    if (found == std::string::npos) {
        return {};
    }
    const size_t value = found + name.size() + 3;
    return tag.substr(value, tag.find('"', value) - value);
}

// The attributes a control's exchange writes, in its order (its class's own come after them):
// an attribute a mutation adds goes where a save writes it.
const char* const kControlOrder[] = {
    "Class",          "Type",        "Id",          "IconId",
    "BeginGroup",     "Tag",         "Flags",       "HideFlags",
    "Caption",        "ShortcutText", "TooltipText", "DescriptionText",
    "Parameter",      "CustomIconId", "CustomCaption", "Category",
    "DefaultItem",    "CloseSubMenuOnClick", "CustomStyle", "HelpId",
    "Style",          "Width",       "Height",      "ExecuteOnPressInterval",
    "ShortcutTextAuto", "KeyboardTip", "IconSize",
};

size_t OrderOf(const std::string& attribute)
{
    const auto found = std::find(std::begin(kControlOrder), std::end(kControlOrder), attribute);
    return static_cast<size_t>(found - std::begin(kControlOrder));
}

// The text with an attribute of the start tag at `at` set to the value; one the tag has not got
// (a value equal to its default is not written) goes before the first that a save writes after
// it.
std::string WithAttribute(std::string text, size_t at, const std::string& name,
                          const std::string& value)
{
    const size_t end = StartTagEnd(text, at);
    const size_t found = text.substr(at, end - at).find(" " + name + "=\"");
    if (found != std::string::npos) {
        const size_t begin = at + found + name.size() + 3;
        text.replace(begin, text.find('"', begin) - begin, value);
        return text;
    }
    size_t insert = text[end - 1] == '/' ? end - 1 : end;
    bool quoted = false;
    for (size_t i = text.find_first_of(" />", at + 1); i < end; ++i) {
        if (text[i] == '"') {
            quoted = !quoted;
        } else if (text[i] == ' ' && !quoted) {
            const std::string other = text.substr(i + 1, text.find('=', i) - i - 1);
            if (OrderOf(other) > OrderOf(name)) {
                insert = i;
                break;
            }
        }
    }
    text.insert(insert, " " + name + "=\"" + value + "\"");
    return text;
}

// The whole element whose start tag is at `at`: to its "/>", or to the end tag that closes it.
std::string ElementAt(const std::string& text, size_t at)
{
    const size_t startEnd = StartTagEnd(text, at);
    if (text[startEnd - 1] == '/') {
        return text.substr(at, startEnd + 1 - at);
    }
    const std::string name = text.substr(at + 1, text.find_first_of(" >", at) - at - 1);
    int depth = 1;
    size_t i = startEnd;
    while (depth > 0) {
        const size_t next = text.find("<", i + 1);
        if (text.compare(next, name.size() + 2, "</" + name) == 0) {
            --depth;
        } else if (text.compare(next, name.size() + 1, "<" + name) == 0 &&
                   text[StartTagEnd(text, next) - 1] != '/') {
            ++depth;
        }
        i = next;
    }
    return text.substr(at, StartTagEnd(text, i) + 1 - at);
}

// The controls of the groups ("<Control " inside "<Tabs>"), all or those of one command.
std::vector<size_t> GroupControls(const std::string& text, int id = 0)
{
    const size_t tabs = text.find("<Tabs>");
    std::vector<size_t> found;
    for (const size_t at : StartTags(text, "Control", tabs, text.find("</Tabs>"))) {
        if (id == 0 || AttributeOf(text, at, "Id") == std::to_string(id)) {
            found.push_back(at);
        }
    }
    return found;
}

struct Target {
    const char* name;
    std::function<std::vector<size_t>(const std::string&)> tags;
    // Controls of the groups (a lasting hide flag hides them there), every one at once.
    bool inGroups = true;
    bool all = false;
};

// The commands of the start tags.
std::set<int> IdsAt(const std::string& text, const std::vector<size_t>& tags)
{
    std::set<int> ids;
    for (const size_t at : tags) {
        ids.insert(std::atoi(AttributeOf(text, at, "Id").c_str()));
    }
    return ids;
}

std::string Prolog(const char* bom, int count, const std::string& between = {})
{
    std::string prolog;
    for (int i = 0; i < count; ++i) {
        prolog += (i > 0 ? between : std::string()) + bom;
    }
    return prolog;
}

std::string Utf16Le(const std::string& utf8)
{
    const int chars = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                            nullptr, 0);
    std::wstring wide(static_cast<size_t>(chars), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                          chars);
    std::string bytes = "\xFF\xFE";
    for (const wchar_t c : wide) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>((c >> 8) & 0xFF);
    }
    return bytes;
}

std::vector<Mutation> Mutations(const std::string& saved)
{
    using namespace ribbontest;
    std::vector<Mutation> out;
    out.push_back({"as saved", saved, {}});

    // What a control's exchange reads, at and past its bounds; hide flags of every reason but
    // those the layout sets and clears itself (no room, not in the selected tab).
    struct Values {
        const char* attribute;
        std::vector<std::string> values;
    };
    const Values values[] = {
        {"HideFlags", {"1", "4", "8", "16", "32"}},
        {"Width", {"-1", "512", "513", "32767"}},
        {"Height", {"-5", "256", "257", "100000"}},
        {"IconSize", {"256, 256", "257, 257", "16, -16"}},
        {"ExecuteOnPressInterval", {"-5", "10000", "10001"}},
        {"Flags", {"1", "32", "128", "-1"}},
    };
    const auto one = [](int id) {
        return [id](const std::string& text) { return GroupControls(text, id); };
    };
    const Target targets[] = {
        {"Paste", one(kPaste)},
        {"the font combo box", one(kFontFace)},
        {"the gallery", one(kStylesGallery)},
        {"every control of the groups", [](const std::string& text) { return GroupControls(text); },
         true, true},
        {"the application button",
         [](const std::string& text) { return StartTags(text, "SystemButton"); }, false},
    };
    constexpr unsigned kLasting = 0x01 | 0x10 | 0x20;
    for (const Target& target : targets) {
        const std::vector<size_t> tags = target.tags(saved);
        EXPECT_FALSE(tags.empty()) << target.name;
        for (const Values& each : values) {
            for (const std::string& value : each.values) {
                const std::string attribute = each.attribute;
                // Every control at a width within the bound makes every group wider than a
                // screen, which the reduction then collapses as it collapses any group too wide
                // for the ribbon: the layout's rule, not the state's.
                if (target.all && attribute == "Width" && value != "-1" && value != "513") {
                    continue;
                }
                std::string text = saved;
                // From the last, so that the places before stay. Flags are added to those saved
                // (not in the selected tab, the ribbon's own marks), which the ribbon sets again.
                const bool flags = attribute == "HideFlags" || attribute == "Flags";
                for (auto it = tags.rbegin(); it != tags.rend(); ++it) {
                    const std::string own = AttributeOf(saved, *it, attribute);
                    const auto bits = [](const std::string& number) {
                        return static_cast<unsigned>(std::stol(number));
                    };
                    const std::string set =
                        flags && !own.empty()
                            ? std::to_string(static_cast<int>(bits(own) | bits(value)))
                            : value;
                    text = WithAttribute(text, *it, attribute, set);
                }
                Mutation mutation{std::string(target.name) + " " + attribute + "=" + value, text};
                if (attribute == "HideFlags" && (std::stoul(value) & kLasting) != 0 &&
                    target.inGroups) {
                    mutation.hidden = IdsAt(saved, tags);
                }
                out.push_back(mutation);
            }
        }
    }
    // Blank tabs.
    for (const char* caption : {"", "&amp;", "   "}) {
        std::string text = saved;
        const std::vector<size_t> tabs = StartTags(saved, "Tab");
        for (auto it = tabs.rbegin(); it != tabs.rend(); ++it) {
            text = WithAttribute(text, *it, "Caption", caption);
        }
        out.push_back({std::string("every tab Caption=\"") + caption + "\"", text});
    }
    // A control repeated in its group.
    const struct {
        int id;
        int times;
    } repeats[] = {{kBold, 2}, {kBold, 2000}, {kPaste, 2}};
    for (const auto& repeat : repeats) {
        const size_t at = GroupControls(saved, repeat.id).front();
        const std::string element = ElementAt(saved, at);
        std::string copies;
        for (int i = 1; i < repeat.times; ++i) {
            copies += element;
        }
        std::string text = saved;
        text.insert(at + element.size(), copies);
        out.push_back({"command " + std::to_string(repeat.id) + " " +
                           std::to_string(repeat.times) + " times in its group",
                       text});
    }
    // A document type declaration behind byte order marks and what else a parser skips.
    std::string entityUsed = saved;
    const size_t paste = entityUsed.find("Caption=\"&amp;Paste\"");
    EXPECT_NE(paste, std::string::npos);
    entityUsed.replace(paste, 20, "Caption=\"&paste;\"");
    const char* const bom = "\xEF\xBB\xBF";
    const std::string prologs[] = {Prolog(bom, 1), Prolog(bom, 2), Prolog(bom, 3),
                                   Prolog(bom, 2, "\r\n"), "\xC2\xA0", Prolog(bom, 1) + "\xC2\xA0"};
    const struct {
        const char* name;
        std::string declaration;
        const std::string* state;
    } declarations[] = {
        {"an entity", "<!DOCTYPE Ribbon [<!ENTITY paste \"EntityPaste\">]>", &entityUsed},
        {"a bare declaration", "<!DOCTYPE Ribbon>", &saved},
        {"a system address", "<!DOCTYPE Ribbon SYSTEM \"ribbon.dtd\">", &saved},
    };
    for (size_t p = 0; p < std::size(prologs); ++p) {
        for (const auto& declaration : declarations) {
            out.push_back({"prolog " + std::to_string(p) + " then " + declaration.name,
                           prologs[p] + declaration.declaration + "\n" + *declaration.state});
        }
    }
    out.push_back({"UTF-16 with a second mark, then an entity",
                   Utf16Le(std::string(bom) + declarations[0].declaration + "\n" + entityUsed)});
    return out;
}

// ---- the oracle

struct Group {
    int tab = 0;
    bool collapsed = false;
    RECT rc{};
    int captionTop = 0;
    std::vector<int> controls;
    std::map<int, RECT> places;
};

struct Shown {
    std::map<int, std::string> tabs;  // id, caption
    std::map<int, Group> groups;
    bool systemButton = false;
};

// What a run with --list-groups showed.
Shown ShownBy(const std::string& out)
{
    Shown shown;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "tab") {
            int id = 0;
            words >> id;
            std::string caption;
            std::getline(words, caption);
            shown.tabs[id] = caption.empty() ? caption : caption.substr(1);
        } else if (kind == "group") {
            Group group;
            int id = 0;
            int collapsed = 0;
            words >> group.tab >> id >> collapsed >> group.rc.left >> group.rc.top >>
                group.rc.right >> group.rc.bottom >> group.captionTop;
            group.collapsed = collapsed != 0;
            shown.groups[id] = group;
        } else if (kind == "in") {
            int groupId = 0;
            int id = 0;
            RECT rc{};
            words >> groupId >> id >> rc.left >> rc.top >> rc.right >> rc.bottom;
            shown.groups[groupId].controls.push_back(id);
            shown.groups[groupId].places[id] = rc;
        } else if (kind == "place") {
            std::string name;
            words >> name;
            shown.systemButton = shown.systemButton || name == "system";
        }
    }
    return shown;
}

// Whether a caption shows a character: a lone '&' marks a key.
bool ShowsText(const std::string& caption)
{
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && (i + 1 >= caption.size() || caption[i + 1] != '&')) {
            continue;
        }
        if (caption[i] != ' ') {
            return true;
        }
    }
    return false;
}

// Where what a run showed parts from the ribbon the host builds, less the controls the state
// hides; "" when every tab is captioned, the application button shows and every group is whole.
std::string Broken(const Shown& shown, const Shown& built, const std::set<int>& hidden)
{
    std::ostringstream faults;
    for (const auto& [id, caption] : built.tabs) {
        const auto tab = shown.tabs.find(id);
        if (tab == shown.tabs.end() || !ShowsText(tab->second)) {
            faults << "tab " << id << " has no caption; ";
        }
    }
    if (!shown.systemButton) {
        faults << "no application button; ";
    }
    for (const auto& [id, own] : built.groups) {
        const auto found = shown.groups.find(id);
        if (found == shown.groups.end()) {
            faults << "group " << id << " gone; ";
            continue;
        }
        const Group& group = found->second;
        if (group.collapsed) {
            faults << "group " << id << " collapsed; ";
        }
        std::vector<int> expected;
        for (const int control : own.controls) {
            if (hidden.count(control) == 0) {
                expected.push_back(control);
            }
        }
        if (group.controls != expected) {
            faults << "group " << id << " shows " << group.controls.size() << " controls, not "
                   << expected.size() << "; ";
        }
        for (const auto& [control, rc] : group.places) {
            if (rc.top < group.rc.top || rc.bottom > group.captionTop || rc.left < group.rc.left ||
                rc.right > group.rc.right || rc.bottom < rc.top) {
                faults << "control " << control << " of group " << id << " at " << rc.left << ","
                       << rc.top << "-" << rc.right << "," << rc.bottom << " out of its group "
                       << group.rc.left << "," << group.rc.top << "-" << group.rc.right << ","
                       << group.captionTop << "; ";
            }
        }
    }
    return faults.str();
}

TEST(RibbonHostStateSweep, EveryMutationOfASavedStateIsKeptOrRefusedAndTheRibbonShowsWhole)
{
    const std::wstring folder = Folder();
    const std::wstring pristine = folder + L"sweep-saved.xml";
    ::DeleteFileW(pristine.c_str());
    HostRun saving(std::wstring(kHostOptions) + L"--save " + Quoted(pristine) + L" --exit-after 1",
                   L"sweep-saved");
    ASSERT_TRUE(saving.Started());
    ASSERT_EQ(saving.Wait(), 0) << saving.Err();
    const std::string saved = ReadBytes(pristine);
    const Shown built = ShownBy(saving.Out());
    ASSERT_EQ(Broken(built, built, {}), "");
    ASSERT_EQ(built.tabs.size(), 4u) << saving.Out();
    ASSERT_EQ(built.groups.size(), 11u) << saving.Out();

    const std::vector<Mutation> mutations = Mutations(saved);
    const auto fileOf = [&folder](size_t n) {
        return folder + L"sweep-" + std::to_wstring(n) + L".xml";
    };
    int refusedCount = 0;
    // A few hosts at once: each has its own file and takes no input, so none waits on another.
    for (size_t first = 0; first < mutations.size(); first += kHostsAtOnce) {
        const size_t end = std::min(mutations.size(), first + kHostsAtOnce);
        std::vector<std::unique_ptr<HostRun>> runs;
        for (size_t n = first; n < end; ++n) {
            const std::wstring file = fileOf(n);
            for (const std::wstring& kept : {file + L".bad", file + L".2.bad"}) {
                ::DeleteFileW(kept.c_str());
            }
            WriteBytes(file, mutations[n].bytes);
            runs.push_back(std::make_unique<HostRun>(
                std::wstring(kHostOptions) + L"--load " + Quoted(file) + L" --save " +
                    Quoted(file) + L" --exit-after 1",
                L"sweep-" + std::to_wstring(n)));
        }
        for (size_t n = first; n < end; ++n) {
            const Mutation& mutation = mutations[n];
            const HostRun& run = *runs[n - first];
            const std::wstring file = fileOf(n);
            SCOPED_TRACE(mutation.name);
            ASSERT_TRUE(run.Started());
            ASSERT_EQ(run.Wait(), 0) << run.Err();
            const std::string err = WithoutCarriageReturns(run.Err());
            const std::string after = ReadBytes(file);
            if (!err.empty()) {
                ++refusedCount;
                // Refused in words, the file kept as it was, and the ribbon's own state saved.
                EXPECT_EQ(err.rfind(Narrow(file) + ": ", 0), 0u) << err;
                EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
                EXPECT_TRUE(ReadBytes(file + L".bad") == mutation.bytes)
                    << "no copy of the refused file";
                EXPECT_EQ(FirstDifference(saved, after), "");
                EXPECT_EQ(Broken(ShownBy(run.Out()), built, {}), "");
            } else {
                // Taken: saved back as it was, and shown whole.
                EXPECT_EQ(FirstDifference(mutation.bytes, after), "")
                    << "taken, and saved otherwise";
                EXPECT_EQ(::GetFileAttributesW((file + L".bad").c_str()),
                          INVALID_FILE_ATTRIBUTES);
                EXPECT_EQ(Broken(ShownBy(run.Out()), built, mutation.hidden), "") << "taken";
            }
        }
    }
    // The sweep reaches both sides of the check.
    EXPECT_GT(refusedCount, 0);
    EXPECT_LT(refusedCount, static_cast<int>(mutations.size()));
}

}  // namespace
