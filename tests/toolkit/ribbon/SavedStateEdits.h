// Edits of a ribbon state's XML text as a user or a damaged disk makes them, for the tests that
// load such states into the ribbon host: start tags and their attributes found, an attribute
// set where a save would write it, whole elements for copies, the text in UTF-16.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace ribbonhosttest {

// Where the start tags of the text begin whose tag is `tag` ("<Control " and "<Control>", not
// "<Control2"), between from and to.
std::vector<size_t> StartTags(const std::string& text, const std::string& tag, size_t from = 0,
                              size_t to = std::string::npos);
// The end of the start tag at `at` (its '>'), outside quoted values.
size_t StartTagEnd(const std::string& text, size_t at);
// The value of an attribute of the start tag at `at`, or "" without it.
std::string AttributeOf(const std::string& text, size_t at, const std::string& name);
// The text with an attribute of the start tag at `at` set to the value; one the tag has not got
// (a value equal to its default is not written) goes before the first that a save writes after
// it, in a control's exchange order.
std::string WithAttribute(std::string text, size_t at, const std::string& name,
                          const std::string& value);
// The whole element whose start tag is at `at`: to its "/>", or to the end tag that closes it.
std::string ElementAt(const std::string& text, size_t at);
// The controls of the groups ("<Control " inside "<Tabs>"), all or those of one command.
std::vector<size_t> GroupControls(const std::string& text, int id = 0);
// The text as UTF-16 of that byte order, after its mark or without one.
std::string Utf16(const std::wstring& text, bool bigEndian, bool marked = true);

}  // namespace ribbonhosttest
