// The job record as it travels to the application server: every text in
// it, narrow or wide and at any depth, made a wide text read from a code
// page.
#pragma once

namespace vcl {
class Variant;
}

namespace kqxr {

// A copy of Record whose texts (scalars, elements of one-dimensional arrays
// nested to any depth, elements of two-dimensional arrays) are WideStrings,
// each converted as VarFromCodePage(text, CodePage) converts a single text.
// Other values stay. Raises EConvertError for arrays nested more than 64
// deep.
vcl::Variant RecordTextsFromCodePage(const vcl::Variant& Record, int CodePage);

} // namespace kqxr
