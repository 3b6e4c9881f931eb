// Damaged ribbon states swept through the host program as a user meets them: one state the host
// saved itself (customisable, as wide as the screen), and every mutation one generator makes of
// it (values of what a control's exchange reads at and past their bounds, its flags and hide
// flags, icon and button sizes on the controls and the ribbon, the tabs', groups' and
// contexts' captions empty or of characters that draw nothing, a control repeated in its
// group, tabs, groups, control lists and the quick access toolbar moved under another parent,
// a document type declaration behind byte order marks and other prolog, other encodings),
// each loaded by a host run that saves back to the same file when it closes. One oracle for
// all, by what the run drew: the file after the close holds the bytes it had, or a ".bad" copy
// holds them and the file the ribbon's own state; and the drawn ribbon has every tab and group
// caption drawing glyphs, the application button and the quick access toolbar, every tab and
// group within the ribbon, and each control the state does not hide inside its group above the
// caption, over no other and drawing nothing outside its place. The figures (states taken that draw wrong, states lost without a
// copy) are printed and must be none.
#include "tests/toolkit/ribbon/RibbonHostRun.h"
#include "tests/toolkit/ribbon/RibbonTestRibbon.h"
#include "tests/toolkit/ribbon/SavedStateEdits.h"
#include "tests/toolkit/ribbon/ShownRibbon.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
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

std::wstring Wide(const std::string& utf8)
{
    const int chars = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                            nullptr, 0);
    std::wstring wide(static_cast<size_t>(chars), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                          chars);
    return wide;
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
        {"Width", {"-1", "256", "512", "513", "32767"}},
        {"Height", {"-5", "256", "257", "100000"}},
        {"IconSize", {"24, 24", "32, 32", "48, 48", "256, 256", "257, 257", "16, -16"}},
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
    // The ribbon's own sizes.
    for (const char* attribute : {"IconSize", "ButtonSize"}) {
        for (const char* value : {"24, 24", "64, 64", "256, 256"}) {
            out.push_back({std::string("the ribbon ") + attribute + "=" + value,
                           WithAttribute(saved, StartTags(saved, "Ribbon").front(), attribute,
                                         value)});
        }
    }
    // Blank captions: empty, a key mark, spaces, and characters that draw nothing (a zero-width
    // space, a left-to-right and a right-to-left mark, a soft hyphen, the Hangul filler, the
    // blank braille pattern).
    const char* const blanks[] = {"",
                                  "&amp;",
                                  "   ",
                                  "\xE2\x80\x8B",
                                  "\xE2\x80\x8E\xE2\x80\x8F",
                                  "\xC2\xAD",
                                  "\xE3\x85\xA4",
                                  "\xE2\xA0\x80"};
    for (const char* tag : {"Tab", "Group"}) {
        for (const char* caption : blanks) {
            std::string text = saved;
            const std::vector<size_t> tags = StartTags(saved, tag);
            for (auto it = tags.rbegin(); it != tags.rend(); ++it) {
                text = WithAttribute(text, *it, "Caption", caption);
            }
            out.push_back({std::string("every ") + tag + " Caption=\"" + caption + "\"", text});
        }
    }
    {
        std::string text = saved;
        const std::vector<size_t> tabs = StartTags(saved, "Tab");
        for (auto it = tabs.rbegin(); it != tabs.rend(); ++it) {
            if (!AttributeOf(saved, *it, "ContextCaption").empty()) {
                text = WithAttribute(text, *it, "ContextCaption", "");
            }
        }
        EXPECT_NE(text, saved) << "no context caption";
        out.push_back({"every ContextCaption=\"\"", text});
    }
    // An element moved under another parent, where the ribbon reads no such element.
    const auto moved = [&saved](const std::string& tag, size_t nth, const std::string& into,
                                size_t nthInto) {
        const std::vector<size_t> from = StartTags(saved, tag);
        const std::vector<size_t> to = StartTags(saved, into);
        if (nth >= from.size() || nthInto >= to.size()) {
            return std::string();
        }
        const std::string element = ElementAt(saved, from[nth]);
        std::string text = saved;
        text.erase(from[nth], element.size());
        // Into the other element, after its start tag.
        const std::vector<size_t> targets = StartTags(text, into);
        const size_t at = StartTagEnd(text, targets[nthInto]);
        if (text[at - 1] == '/') {
            text.replace(at - 1, 2, ">" + element + "</" + into + ">");
        } else {
            text.insert(at + 1, element);
        }
        return text;
    };
    const struct {
        const char* tag;
        size_t nth;
        const char* into;
        size_t nthInto;
    } moves[] = {
        {"Tab", 1, "Groups", 0},         {"Tab", 3, "Controls", 0},
        {"Tab", 0, "QuickAccessControls", 0},
        {"Group", 0, "Tabs", 0},         {"Group", 2, "Controls", 0},
        {"Group", 4, "Tab", 0},          {"Group", 1, "Ribbon", 0},
        {"Controls", 0, "Tab", 1},       {"Controls", 1, "Groups", 2},
        {"Controls", 2, "Ribbon", 0},    {"QuickAccessControls", 0, "Tabs", 0},
        {"QuickAccessControls", 0, "Tab", 2}, {"QuickAccessControls", 0, "Group", 3},
        {"Tabs", 0, "QuickAccessControls", 0},
    };
    for (const auto& move : moves) {
        const std::string text = moved(move.tag, move.nth, move.into, move.nthInto);
        EXPECT_FALSE(text.empty()) << move.tag << " into " << move.into;
        if (!text.empty()) {
            out.push_back({std::string(move.tag) + " " + std::to_string(move.nth) + " into " +
                               move.into + " " + std::to_string(move.nthInto),
                           text});
        }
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
    out.push_back(
        {"UTF-16 with a second mark, then an entity",
         Utf16(Wide(std::string(bom) + declarations[0].declaration + "\n" + entityUsed), false)});
    // UTF-32, with its mark and without.
    std::string utf32;
    for (const char c : saved) {
        utf32 += std::string{c, '\0', '\0', '\0'};
    }
    out.push_back({"UTF-32", utf32});
    out.push_back({"UTF-32 with its mark", std::string("\xFF\xFE\0\0", 4) + utf32});
    return out;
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
    const ShownRibbon built = ShownBy(saving.Out());
    ASSERT_EQ(Broken(built, built, {}), "");
    ASSERT_EQ(built.tabs.size(), 4u) << saving.Out();
    ASSERT_EQ(built.groups.size(), 11u) << saving.Out();

    const std::vector<Mutation> mutations = Mutations(saved);
    const auto fileOf = [&folder](size_t n) {
        return folder + L"sweep-" + std::to_wstring(n) + L".xml";
    };
    int refusedCount = 0;
    // The figures: states taken that draw wrong, and states lost without a copy (taken and saved
    // otherwise, or refused and written over with no ".bad" copy of them).
    int takenDrawnWrong = 0;
    int lostWithoutCopy = 0;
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
                const bool copied = ReadBytes(file + L".bad") == mutation.bytes;
                EXPECT_TRUE(copied) << "no copy of the refused file";
                lostWithoutCopy += copied ? 0 : 1;
                EXPECT_EQ(FirstDifference(saved, after), "");
                EXPECT_EQ(Broken(ShownBy(run.Out()), built, {}), "");
            } else {
                // Taken: saved back as it was, and drawn whole.
                const std::string otherwise = FirstDifference(mutation.bytes, after);
                EXPECT_EQ(otherwise, "") << "taken, and saved otherwise";
                lostWithoutCopy += otherwise.empty() ? 0 : 1;
                EXPECT_EQ(::GetFileAttributesW((file + L".bad").c_str()),
                          INVALID_FILE_ATTRIBUTES);
                const std::string broken = Broken(ShownBy(run.Out()), built, mutation.hidden);
                EXPECT_EQ(broken, "") << "taken";
                takenDrawnWrong += broken.empty() ? 0 : 1;
            }
        }
    }
    std::printf("ribbon state sweep: %zu states, %d refused in words, %d taken that draw wrong, "
                "%d lost without a copy\n",
                mutations.size(), refusedCount, takenDrawnWrong, lostWithoutCopy);
    EXPECT_EQ(takenDrawnWrong, 0);
    EXPECT_EQ(lostWithoutCopy, 0);
    // The sweep reaches both sides of the check.
    EXPECT_GT(refusedCount, 0);
    EXPECT_LT(refusedCount, static_cast<int>(mutations.size()));
}

}  // namespace
