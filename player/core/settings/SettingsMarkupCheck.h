// The check of a settings file's markup for the places a password may stand unread: a copy
// kept in clear (SettingsFileCopy.h) must leave none. Damage elsewhere (a tag of another element
// changed, its end tag unlike it, a stray "<") leaves the passwords where the masking by element
// read them; a damaged password tag, a text naming one, markup inside one, a hidden address or
// markup that does not stand where the encoding puts it does not.
#pragma once

#include "player/core/settings/SettingsFileUnits.h"

#include <string>

namespace SettingsMarkupCheck {

// What reading the copy's markup found.
struct MarkupReading {
    // No password can stand in the copy unread: every element that holds one is read whole by
    // its tags (which nothing else lies close to), no text names one, and the file's markup
    // stands where its encoding puts it. Damage elsewhere (a tag of another element changed,
    // its end tag unlike it, a stray "<") leaves the passwords where they were read.
    bool whole = true;
    // An address whose user info only a reader of references finds ("&#64;" for its "@").
    bool hiddenAddress = false;
};

// Reads the file's markup for the places a password may stand (see MarkupReading); word: a text
// naming a password counts as one where its "<" was lost. A file cut short anywhere is read up
// to its end.
MarkupReading ReadMarkup(const SettingsFileUnits::FileUnits& file, bool word);
// The file's markup stands where its encoding puts it: no NUL byte among bytes (a UTF-16 text
// read so), and in UTF-16 no markup of single bytes (a UTF-8 text read so) nor of units at the
// other byte (a file that lost a byte from there on).
bool MarkupWhereItsEncodingPutsIt(const std::string& bytes,
                                  const SettingsFileUnits::FileUnits& file);

}  // namespace SettingsMarkupCheck
