// The pictures of the glyph library, drawn for this project as pixel grids.
//
// One character per pixel; PaletteColor (GlyphArt.cpp) gives the colours and
// '.' is the transparent colour (fuchsia). Each picture keeps its bottom-left
// pixel transparent, so that pictures taking their transparent colour from
// that pixel agree with the colour the library reports.
#include "standins/ImgRes5/GlyphArt.h"

namespace imgres5 {

namespace {

// 4: eraser: clears a list
const char* const kClear[] = {
    "................",
    "...........kk...",
    "..........kcBk..",
    ".........kcBBBk.",
    "........kcBBBBBk",
    ".......kcBBBBBk.",
    "......kcBBBBBk..",
    ".....kwkBBBBk...",
    "....kwppkBBk....",
    "...kwppppkk.....",
    "..kwppppPk......",
    "..kppppPk.......",
    "...kppPk........",
    "....kPk.........",
    ".....k..........",
    "................",
};

// 8: magnifier: opens the lookup window
const char* const kLookup[] = {
    "................",
    "................",
    "....KKKKK.......",
    "...KwwcccK......",
    "..KwwccccBK.....",
    "..KwcccccBK.....",
    "..KcccccccK.....",
    "..KcccccccK.....",
    "..KccccccBK.....",
    "...KccBBBKe.....",
    "....KKKKKeEe....",
    "..........eEe...",
    "...........eEe..",
    "............eEe.",
    ".............ee.",
    "................",
};

// 9: calendar sheet with the chosen day: date fields
const char* const kDate[] = {
    "....K.....K.....",
    ".kkkKkkkkkKkkk..",
    ".kRRKRRRRRKRRkg.",
    ".krrrrrrrrrrrkg.",
    ".kmmmmmmmmmmmkg.",
    ".kwwwwwwwwwwwkg.",
    ".kwgwgwgwgwgwkg.",
    ".kwwwwwwwwwwwkg.",
    ".kwgwgwgwgwgwkg.",
    ".kwwwwwwwbbbwkg.",
    ".kwgwgwgwbwbwkg.",
    ".kwwwwwwwbbbwkg.",
    ".kwgwgwgwgwgwkg.",
    ".kwwwwwwwwwwwkg.",
    ".kkkkkkkkkkkkkg.",
    "..ggggggggggggg.",
};

// 10: month calendar: date ranges
const char* const kCalendar[] = {
    "....K.....K.....",
    ".kkkKkkkkkKkkk..",
    ".kBBKBBBBBKBBkg.",
    ".kbbbbbbbbbbbkg.",
    ".knnnnnnnnnnnkg.",
    ".kwwswwswwswwkg.",
    ".kwwswwswwswwkg.",
    ".kssssssssssskg.",
    ".kwwswwswwswwkg.",
    ".kwwswwswwswwkg.",
    ".kssssssssssskg.",
    ".kwwswwsrrswwkg.",
    ".kwwswwsrrswwkg.",
    ".kwwswwswwswwkg.",
    ".kkkkkkkkkkkkkg.",
    "..ggggggggggggg.",
};

// 39: person with a tie: salespeople, users to notify
const char* const kStaff[] = {
    "................",
    "......kkkk......",
    ".....kKKKKk.....",
    "....kKKKKKKk....",
    "....kKffffKk....",
    "....kffffffk....",
    "....kffffffk....",
    ".....kffffk.....",
    "......kffk......",
    "....knwrrwnk....",
    "...knnwrrwnnk...",
    "..knnnnrrnnnnk..",
    ".knnnnnrrnnnnnk.",
    ".knnnnnmmnnnnnk.",
    ".knnnnnnnnnnnnk.",
    ".kkkkkkkkkkkkkk.",
};

// 44: gold coin with the yuan sign: currencies
const char* const kCurrency[] = {
    "................",
    ".....oooooo.....",
    "...ooYYyyYYoo...",
    "..oYYoyYYyoYYo..",
    "..oYwooYYooyYo..",
    ".oYwYYoYYoYYyYo.",
    ".oYwYYooooYYyYo.",
    ".oyYYYYooYYYYyo.",
    ".oyYYooooooYYyo.",
    ".oYyYYYooYYYyYo.",
    ".oYyYooooooYyYo.",
    "..oYyYYooYYyYo..",
    "..oYYyyooyyYYo..",
    "...ooYYyyYYoo...",
    ".....oooooo.....",
    "................",
};

// 47: red cross: deletes the selected rows
const char* const kDelete[] = {
    "................",
    ".mmm........mmm.",
    ".mrRm......mrrm.",
    ".mrrRm....mrrrm.",
    "..mrrRm..mrrrm..",
    "...mrrRmmrrrm...",
    "....mrrRrrrm....",
    ".....mrrRrm.....",
    ".....mrrrRm.....",
    "....mrrrrrRm....",
    "...mrrrmmrrRm...",
    "..mrrrm..mrrRm..",
    ".mrrrm....mrrrm.",
    ".mrrm......mrrm.",
    ".mmm........mmm.",
    "................",
};

// 60: two people: customers
const char* const kCustomer[] = {
    "..........kkkk..",
    ".........kKKKKk.",
    ".........kffffk.",
    ".........kffffk.",
    "....kkkk..kffk..",
    "...kKKKKkkBBBBk.",
    "...kffffkBBBBBBk",
    "...kffffkBBBBBBk",
    "....kffkBBBBBBBk",
    "..kGGwwGGkBBBBBk",
    ".kGGGwwGGGkBBBBk",
    "kGGGGGGGGGGkBBBk",
    "kGGGGGGGGGGkBBBk",
    "kGGGGGGGGGGkBBBk",
    "kGGGGGGGGGGkBBBk",
    ".kkkkkkkkkkkkkkk",
};

// 78: organisation chart: departments
const char* const kDepartment[] = {
    "................",
    ".....kkkkkk.....",
    ".....kyyyyk.....",
    ".....kYYYYk.....",
    ".....kYYYYk.....",
    ".....kkkkkk.....",
    ".......KK.......",
    ".......KK.......",
    ".KKKKKKKKKKKKKK.",
    ".KK....KK....KK.",
    "kkkk..kkkk..kkkk",
    "kcck..kcck..kcck",
    "kBBk..kBBk..kBBk",
    "kBBk..kBBk..kBBk",
    "kkkk..kkkk..kkkk",
    "................",
};

// 81: page with a marked footer: footer and sign-off texts
const char* const kFooter[] = {
    "................",
    "..kkkkkkkkk.....",
    "..kwwwwwwwkk....",
    "..kwggggwwkwk...",
    "..kwwwwwwwkkkk..",
    "..kwgggggggwwk..",
    "..kwwwwwwwwwwk..",
    "..kwgggggggwwk..",
    "..kwwwwwwwwwwk..",
    "..kwggggwwwwwk..",
    "..kwwwwwwwwwwk..",
    "..kyyyyyyyyyyk..",
    "..kyooooooyyyk..",
    "..kyyyyyyyyyyk..",
    "..kkkkkkkkkkkk..",
    "................",
};

// 101: floppy disk: saves the condition scheme
const char* const kSave[] = {
    "................",
    ".kkkkkkkkkkkkkk.",
    ".knsswwwwwwssnk.",
    ".knsswwwwwwssnk.",
    ".knsswwwwwwssnk.",
    ".knsswwwwwwssnk.",
    ".knnsssssssnnnk.",
    ".knnnnnnnnnnnnk.",
    ".knnnnnnnnnnnnk.",
    ".knnllllllllnnk.",
    ".knnlgggggglnnk.",
    ".knnllllllllnnk.",
    ".knnlgggggglnnk.",
    ".knnllllllllnnk.",
    ".kkkkkkkkkkkkkk.",
    "................",
};

// 102: open folder: opens a condition scheme
const char* const kOpen[] = {
    "................",
    "................",
    "................",
    ".kkkk...........",
    "kyyyyk..........",
    "kyYYYYkkkkkkk...",
    "kyYYYYYYYYYYYk..",
    "kyYYkkkkkkkkkkkk",
    "kyYkyyyyyyyyyyyk",
    "kyYkyyyyyyyyyyk.",
    "kykyyyyyyyyyyyk.",
    "kykyyyyyyyyyyk..",
    "kkyyyyyyyyyyyk..",
    "kkkkkkkkkkkkk...",
    "................",
    "................",
};

// 103: waste bin: deletes the condition scheme
const char* const kRemove[] = {
    "................",
    "......kkkk......",
    ".....kk..kk.....",
    "..kkkkkkkkkkkk..",
    "..klllllllllsk..",
    "..kkkkkkkkkkkk..",
    "...kwslslslsk...",
    "...kwslslslsk...",
    "...kwslslslsk...",
    "...kwslslslsk...",
    "...kwslslslsk...",
    "...kwslslslsk...",
    "...kwslslslsk...",
    "...kwslslslsk...",
    "....kkkkkkkk....",
    "................",
};

// 104: four tiles: how the scheme list is shown
const char* const kView[] = {
    "................",
    "................",
    "..kkkkk..kkkkk..",
    "..kcccK..kcccK..",
    "..kcBbK..kcBbK..",
    "..kcbbK..kcbbK..",
    "..kKKKK..kKKKK..",
    "................",
    "................",
    "..kkkkk..kkkkk..",
    "..kcccK..kcccK..",
    "..kcBbK..kcBbK..",
    "..kcbbK..kcbbK..",
    "..kKKKK..kKKKK..",
    "................",
    "................",
};

// 105: tick and door: submit, then close the form
const char* const kOkexit[] = {
    "................",
    "........kkkkkkk.",
    "........keeeeek.",
    "........keEEEek.",
    "........keEEEek.",
    "......ddkeEEEek.",
    ".....dGdkeEEyek.",
    "d...dGd.keEEEek.",
    "dd.dGd..keEEEek.",
    "dGdGd...keEEEek.",
    ".dGd....keEEEek.",
    "..d.....keEEEek.",
    "........keeeeek.",
    "........kkkkkkk.",
    "................",
    "................",
};

// 106: tick and page: submit, keep the form open
const char* const kOkstay[] = {
    "................",
    "......kkkkkkkk..",
    "......kwwwwwwk..",
    "......kwggggwk..",
    "......kwwwwwwk..",
    "......kwggggwk..",
    "......kwwwwwwk..",
    "......ddggggwk..",
    ".....dGdwwwwwk..",
    "d...dGdwggggwk..",
    "dd.dGdkwwwwwwk..",
    "dGdGd.kwwwwwwk..",
    ".dGd..kkkkkkkk..",
    "..d.............",
    "................",
    "................",
};

// 107: page with a funnel: a saved condition scheme
const char* const kScheme[] = {
    "................",
    "..kkkkkkkkk.....",
    "..kwwwwwwwkk....",
    "..kwggggwwkwk...",
    "..kwwwwwwwkkkk..",
    "..kwgggggwwwwk..",
    "..kwwwwwwwwwwk..",
    "..kwggggwwwwwk..",
    "..kwwwwkkkkkkkkk",
    "..kwwwwkbBBBBBbk",
    "..kwwwwwkbBBBbk.",
    "..kwwwwwwkbBbk..",
    "..kwwwwwwwkbkk..",
    "..kwwwwwwwkbkk..",
    "..kkkkkkkkkkkk..",
    "................",
};

// 108: green run arrow on a table: direct query
const char* const kQuery[] = {
    "................",
    ".kkkkkkkkkkkkkk.",
    ".kBBBBBBBBBBBBk.",
    ".kkkkkkkkkkkkkk.",
    ".kwwwswwwswwwwk.",
    ".kssssssssssssk.",
    ".kwwwswddswwwwk.",
    ".ksssssdGdssssk.",
    ".kwwwswdGGdwwwk.",
    ".ksssssdGGGdssk.",
    ".kwwwswdGGGGdwk.",
    ".kkkkkkdGGGdkkk.",
    ".......dGGd.....",
    ".......dGd......",
    ".......dd.......",
    "................",
};

// 109: pencil on a page: opens the report designer
const char* const kDesign[] = {
    "................",
    ".kkkkkkkkk......",
    ".kwwwwwwwkk.....",
    ".kwggggwwkwk.kk.",
    ".kwwwwwwwkkkkppk",
    ".kwgggggwwwkYYkk",
    ".kwwwwwwwwkYyYk.",
    ".kwggggwwkYyYk..",
    ".kwwwwwwkYyYk...",
    ".kwgggwkYyYkk...",
    ".kwwwwkFYYkwk...",
    ".kwwwwkFFkwwk...",
    ".kwwwwkkkwwwk...",
    ".kkkkkkkkkkkk...",
    "................",
    "................",
};

// 110: globe: opens the web report
const char* const kWeb[] = {
    "................",
    ".....nnnnnn.....",
    "....nbBbbBbn....",
    "...nccBbbBbBn...",
    "..nbGGbbbbbbbn..",
    ".nBBGGBbbBBbBBn.",
    ".nBGGBBbbBBbBBn.",
    ".nbbbbbbbbbbbbn.",
    ".nbbbbbbbbbbbbn.",
    ".nBBbBBbbBGGBBn.",
    ".nBBbBBbbBGGGBn.",
    "..nbbGGbbbGGbn..",
    "...nBGBbbBbBn...",
    "....nbBbbBbn....",
    ".....nnnnnn.....",
    "................",
};

// 111: green tick: submits the job
const char* const kOk[] = {
    "................",
    "................",
    "................",
    "............ddd.",
    "...........dLGd.",
    "..........dLGd..",
    ".........dLGd...",
    ".d......dLGd....",
    ".dd....dLGd.....",
    ".dGd..dLGd......",
    ".dGGddLGd.......",
    "..dGGGGd........",
    "...dGGd.........",
    "....dd..........",
    "................",
    "................",
};

// 112: red circle with a cross: cancels
const char* const kCancel[] = {
    "................",
    ".....mmmmmm.....",
    "...mmrrrrrrmm...",
    "..mrrrRrrrrrrm..",
    "..mrrRrrrrrrrm..",
    ".mrrRwwrrwwrrrm.",
    ".mrrrrwwwwrrrrm.",
    ".mrrrrrwwrrrrrm.",
    ".mrrrrwwwwrrrrm.",
    ".mrrrwwrrwwrrrm.",
    ".mrrwwrrrrwwrrm.",
    "..mrrrrrrrrrrm..",
    "..mrrrrrrrrrrm..",
    "...mmrrrrrrmm...",
    ".....mmmmmm.....",
    "................",
};

// 113: clock: periodic jobs
const char* const kPeriodic[] = {
    "................",
    ".....KKKKKK.....",
    "...KKBBKKBBKK...",
    "..KwBwwwwwwBwK..",
    "..KBwwwwkwwwBK..",
    ".KBwwwwwkwwwwBK.",
    ".KBwwwwwkwwwwBK.",
    ".KKwwwwwkwwwwKK.",
    ".KKwwwwkrwwwwKK.",
    ".KBwwwwwwkkwwBK.",
    ".KBwwwwwwwwkwBK.",
    "..KBwwwwwwwwBK..",
    "..KwBwwwwwwBwK..",
    "...KKBBKKBBKK...",
    ".....KKKKKK.....",
    "................",
};

// UNCHECKED: check box, 19 x 14
const char* const kUncheckedBox[] = {
    "...ggggggggggggw...",
    "...gKKKKKKKKKKlw...",
    "...gKwwwwwwwwwlw...",
    "...gKwwwwwwwwwlw...",
    "...gKwwwwwwwwwlw...",
    "...gKwwwwwwwwwlw...",
    "...gKwwwwwwwwwlw...",
    "...gKwwwwwwwwwlw...",
    "...gKwwwwwwwwwlw...",
    "...gKwwwwwwwwwlw...",
    "...gKwwwwwwwwwlw...",
    "...glllllllllllw...",
    "...wwwwwwwwwwwww...",
    "...................",
};

// CHECKED: check box, 19 x 14
const char* const kCheckedBox[] = {
    "...ggggggggggggw...",
    "...gKKKKKKKKKKlw...",
    "...gKwwwwwwwwwlw...",
    "...gKwwwwwwwkwlw...",
    "...gKwwwwwwkkwlw...",
    "...gKwkwwwkkkwlw...",
    "...gKwkkwkkkwwlw...",
    "...gKwkkkkkwwwlw...",
    "...gKwwkkkwwwwlw...",
    "...gKwwwkwwwwwlw...",
    "...gKwwwwwwwwwlw...",
    "...glllllllllllw...",
    "...wwwwwwwwwwwww...",
    "...................",
};

// GRAYED: check box, 19 x 14
const char* const kGrayedBox[] = {
    "...ggggggggggggw...",
    "...gKKKKKKKKKKlw...",
    "...gKssssssssslw...",
    "...gKsssssssgslw...",
    "...gKssssssggslw...",
    "...gKsgsssgggslw...",
    "...gKsggsgggsslw...",
    "...gKsgggggssslw...",
    "...gKssgggsssslw...",
    "...gKsssgssssslw...",
    "...gKssssssssslw...",
    "...glllllllllllw...",
    "...wwwwwwwwwwwww...",
    "...................",
};

} // namespace

// In order of number.
const TGlyphArt Glyphs[] = {
    {4, "clear", 16, 16, kClear, true},
    {8, "lookup", 16, 16, kLookup, false},
    {9, "date", 16, 16, kDate, false},
    {10, "calendar", 16, 16, kCalendar, false},
    {39, "staff", 16, 16, kStaff, false},
    {44, "currency", 16, 16, kCurrency, false},
    {47, "delete", 16, 16, kDelete, false},
    {60, "customer", 16, 16, kCustomer, false},
    {78, "department", 16, 16, kDepartment, false},
    {81, "footer", 16, 16, kFooter, false},
    {101, "save", 16, 16, kSave, false},
    {102, "open", 16, 16, kOpen, false},
    {103, "remove", 16, 16, kRemove, false},
    {104, "view", 16, 16, kView, false},
    {105, "okexit", 16, 16, kOkexit, false},
    {106, "okstay", 16, 16, kOkstay, false},
    {107, "scheme", 16, 16, kScheme, false},
    {108, "query", 16, 16, kQuery, false},
    {109, "design", 16, 16, kDesign, false},
    {110, "web", 16, 16, kWeb, false},
    {111, "ok", 16, 16, kOk, false},
    {112, "cancel", 16, 16, kCancel, false},
    {113, "periodic", 16, 16, kPeriodic, false},
};
// Taken from the table, so a new row is counted without further work; at present it comes to 23.
// The line must follow the table in the same source, since the header declares the array without a
// size and sizeof would not compile there. HighestGlyphNumber reads the entry at GlyphCount - 1
// and LowestGlyphNumber the one at 0, so a row goes in at its numeric place: a 50 appended after
// 113 would make 50 the highest number. FindGlyph scans from the front, so of two rows with one
// number only the first is found. The table must keep at least one row.
const int GlyphCount = int(sizeof Glyphs / sizeof Glyphs[0]);

// The three states share one geometry: the box covers columns 3 to 15 and rows 0 to 12 of the 19 x
// 14 grid, with a 9 x 9 field inside, so exchanging one picture for another does not move the box.
// CHECKED and GRAYED have the tick on the same pixels, in other colours. Number is 0 because
// FindNamedBitmap compares names only, exactly and with case, and FindGlyph never looks here.
// Width and Height must agree with the grid, since the copying loop indexes the row strings by
// them. DisabledFrame stays false: the grey state is a drawing of its own.
const TGlyphArt NamedBitmaps[] = {
    {0, "UNCHECKED", 19, 14, kUncheckedBox, false},
    {0, "CHECKED", 19, 14, kCheckedBox, false},
    {0, "GRAYED", 19, 14, kGrayedBox, false},
};
// The bound of FindNamedBitmap's loop, 3 for the rows above. A count kept by hand could fall
// behind: too small and the last picture would not be found, too large and strcmp would be given a
// pointer from beyond the table. No function takes the first or last row as a limit here, so
// unlike the numbered pictures these may stand in any order, as long as the names differ. The
// header's extern declaration gives this constant and the tables external linkage; without that
// include a const at namespace level would be private to this source and the lookup functions
// would not link.
const int NamedBitmapCount = int(sizeof NamedBitmaps / sizeof NamedBitmaps[0]);

} // namespace imgres5
