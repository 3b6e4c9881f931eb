// Value converters: the colour syntax and its named colours, the system colour names, the
// decimal number reader, and the converters that property metadata names for enumerations,
// sizes, cursors and content. A converter takes the builder and a value object and returns a
// new value object (one reference) or null; only string objects convert.
#pragma once

#include "toolkit/markup/object/CUTKMarkupPropertyMetadata.h"

// "#RRGGBB" (alpha 255), "#AARRGGBB" or a colour name, as 0xAABBGGRR. The colour is left
// untouched when the text is not colour text.
bool ParseColor(const char16_t* text, MarkupColor* color);
// A name of the named-colour table (ignoring case), as 0xAABBGGRR.
bool FindNamedColor(const char16_t* text, MarkupColor* color);
constexpr int kMarkupSystemColorNotFound = -1;
// The Win32 system colour index (0 to 30) of a system colour name, compared case-sensitively
// over the name's length with the table in order (an abbreviation finds the first entry that
// begins with it), or kMarkupSystemColorNotFound.
int FindSystemColorIndex(const char16_t* name, int length);
// The current system colour of an index, 0x00BBGGRR: the platform's answer, the window
// system's scheme on Windows (devices/), natively the classic scheme's colours (native/).
MarkupColor MarkupGetSystemColor(int index);
// The Win32 system colour indexes the core's controls draw the classic face with.
constexpr int kMarkupColorWindow = 5;
constexpr int kMarkupColorWindowFrame = 6;
constexpr int kMarkupColorBtnFace = 15;
constexpr int kMarkupColorBtnShadow = 16;
constexpr int kMarkupColor3dDkShadow = 21;
// The decimal number reader shared by the number, point and grid-length types: spaces, a sign,
// digits with at most one "."; then spaces, one separator (when given) and spaces. With
// mustEnd, nothing may follow. Moves *position past what it read.
bool ParseNumber(const char16_t** position, double* value, char16_t separator, bool mustEnd);
// MulDiv's rounding: a * b / c rounded half away from zero, saturated at the 32-bit limits;
// -1 when c is 0.
int MarkupMulDiv(int a, int b, int c) noexcept;

// Converters stored in property metadata.
CUTKMarkupObject* MarkupConvertTextDecorations(CUTKMarkupBuilder* builder, CUTKMarkupObject* v);
CUTKMarkupObject* MarkupConvertFontWeight(CUTKMarkupBuilder* builder, CUTKMarkupObject* v);
CUTKMarkupObject* MarkupConvertFontQuality(CUTKMarkupBuilder* builder, CUTKMarkupObject* v);
CUTKMarkupObject* MarkupConvertFontStyle(CUTKMarkupBuilder* builder, CUTKMarkupObject* v);
CUTKMarkupObject* MarkupConvertBaselineAlignment(CUTKMarkupBuilder* builder, CUTKMarkupObject* v);
CUTKMarkupObject* MarkupConvertTextWrapping(CUTKMarkupBuilder* builder, CUTKMarkupObject* v);
CUTKMarkupObject* MarkupConvertTextTrimming(CUTKMarkupBuilder* builder, CUTKMarkupObject* v);
CUTKMarkupObject* MarkupConvertTextAlignment(CUTKMarkupBuilder* builder, CUTKMarkupObject* v);
CUTKMarkupObject* MarkupConvertHorizontalAlignment(CUTKMarkupBuilder* builder,
                                                   CUTKMarkupObject* v);
CUTKMarkupObject* MarkupConvertVerticalAlignment(CUTKMarkupBuilder* builder, CUTKMarkupObject* v);
CUTKMarkupObject* MarkupConvertOrientation(CUTKMarkupBuilder* builder, CUTKMarkupObject* v);
CUTKMarkupObject* MarkupConvertVisibility(CUTKMarkupBuilder* builder, CUTKMarkupObject* v);
CUTKMarkupObject* MarkupConvertScrollBarVisibility(CUTKMarkupBuilder* builder,
                                                   CUTKMarkupObject* v);
CUTKMarkupObject* MarkupConvertStretch(CUTKMarkupBuilder* builder, CUTKMarkupObject* v);
// A Win32 standard cursor identifier (CUTKMarkupInt).
CUTKMarkupObject* MarkupConvertCursor(CUTKMarkupBuilder* builder, CUTKMarkupObject* v);
// Pixels (CUTKMarkupInt): "Auto" is 2147483647; "pt", "in" and "cm" endings convert.
CUTKMarkupObject* MarkupConvertSize(CUTKMarkupBuilder* builder, CUTKMarkupObject* v);
