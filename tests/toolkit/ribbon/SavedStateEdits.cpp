// Edits of a ribbon state's XML text (SavedStateEdits.h).
#include "tests/toolkit/ribbon/SavedStateEdits.h"

#include <algorithm>
#include <iterator>

namespace ribbonhosttest {

namespace {

// The attributes a control's exchange writes, in its order (its class's own come after them):
// an attribute a mutation adds goes where a save writes it.
const char* const kControlOrder[] = {
    "Class", "Type", "Id", "IconId", "BeginGroup", "Tag", "Flags", "HideFlags", "Caption",
    "ShortcutText", "TooltipText", "DescriptionText", "Parameter", "CustomIconId",
    "CustomCaption", "Category", "DefaultItem", "CloseSubMenuOnClick", "CustomStyle", "HelpId",
    "Style", "Width", "Height", "ExecuteOnPressInterval", "ShortcutTextAuto", "KeyboardTip",
    "IconSize",
};

// The position of an attribute in the table, compared by its text. A name the table lacks gives
// the table's length, 27, and so ranks behind all the known ones, which is where a class's own
// attributes belong.
size_t OrderOf(const std::string& attribute)
{
    const auto found = std::find(std::begin(kControlOrder), std::end(kControlOrder), attribute);
    return static_cast<size_t>(found - std::begin(kControlOrder));
}

}  // namespace

std::vector<size_t> StartTags(const std::string& text, const std::string& tag, size_t from,
                              size_t to)
{
    std::vector<size_t> found;
    const std::string open = "<" + tag;
    // The limit applies to where a tag begins, not to where it ends. The default limit is the
    // largest size_t, so it lets the search run to the end of the text.
    for (size_t at = text.find(open, from); at != std::string::npos && at < to;
         at = text.find(open, at + 1)) {
        // The character after the name decides: a longer name that merely begins with the tag is
        // passed over, and so is a name cut off by the end of the text.
        const char next = at + open.size() < text.size() ? text[at + open.size()] : '\0';
        if (next == ' ' || next == '>' || next == '/') {
            found.push_back(at);
        }
    }
    return found;
}

size_t StartTagEnd(const std::string& text, size_t at)
{
    // Double quotes switch the state, so the '>' inside Caption="a>b" is skipped and the one after
    // it is returned. A tag that never closes gives npos.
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

std::string AttributeOf(const std::string& text, size_t at, const std::string& name)
{
    const std::string tag = text.substr(at, StartTagEnd(text, at) - at);
    // The leading space and the =" make the match exact: looking for Id does not stop at IconId or
    // HelpId.
    const size_t found = tag.find(" " + name + "=\"");
    if (found == std::string::npos) {
        return {};
    }
    // The 3 stands for the space, the equals sign and the opening quote. In <Control Id="5"> the
    // match is at 8 and the value at 8 + 2 + 3 = 13.
    const size_t value = found + name.size() + 3;
    return tag.substr(value, tag.find('"', value) - value);
}

// Works on its own copy and returns it. The value goes in as given, so it must already be escaped
// for XML. Positions found earlier stay right only up to the edit; several edits are best made
// from the last tag to the first.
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
    // The place for an attribute that nothing in the tag has to follow: just before the closing
    // "/>" or ">".
    size_t insert = text[end - 1] == '/' ? end - 1 : end;
    bool quoted = false;
    for (size_t i = text.find_first_of(" />", at + 1); i < end; ++i) {
        if (text[i] == '"') {
            quoted = !quoted;
        } else if (text[i] == ' ' && !quoted) {
            const std::string other = text.substr(i + 1, text.find('=', i) - i - 1);
            // Adding Flags (6) to a tag with Id (2) and Caption (8) passes Id and stops at the
            // space before Caption, giving Id, Flags, Caption. Spaces inside quoted values are not
            // taken for separators.
            if (OrderOf(other) > OrderOf(name)) {
                insert = i;
                break;
            }
        }
    }
    text.insert(insert, " " + name + "=\"" + value + "\"");
    return text;
}

std::string ElementAt(const std::string& text, size_t at)
{
    const size_t startEnd = StartTagEnd(text, at);
    if (text[startEnd - 1] == '/') {
        return text.substr(at, startEnd + 1 - at);
    }
    const std::string name = text.substr(at + 1, text.find_first_of(" >", at) - at - 1);
    // Counts the open elements of this name, starting with the element itself, so a nested one of
    // the same name does not end the copy early. The element must have its end tag in the text, as
    // only that ends the loop.
    int depth = 1;
    size_t i = startEnd;
    while (depth > 0) {
        const size_t next = text.find("<", i + 1);
        // Only the beginning of the name is compared. A longer name such as Controls within
        // Control counts up at its start tag and down at its end tag, which leaves the depth as it
        // was.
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

std::vector<size_t> GroupControls(const std::string& text, int id)
{
    // The bounds leave out controls saved elsewhere in the state. Without "<Tabs>" the search
    // starts at npos and finds nothing.
    const size_t tabs = text.find("<Tabs>");
    std::vector<size_t> found;
    for (const size_t at : StartTags(text, "Control", tabs, text.find("</Tabs>"))) {
        if (id == 0 || AttributeOf(text, at, "Id") == std::to_string(id)) {
            found.push_back(at);
        }
    }
    return found;
}

std::string Utf16(const std::wstring& text, bool bigEndian, bool marked)
{
    std::string bytes = !marked ? "" : bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    // Each character is written as one 16-bit unit, so the halves of a surrogate pair pass through
    // unchanged. 'A' becomes the bytes 00 41 in big-endian order and 41 00 in little-endian order.
    for (const wchar_t c : text) {
        const char high = static_cast<char>((c >> 8) & 0xFF);
        const char low = static_cast<char>(c & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

}  // namespace ribbonhosttest
