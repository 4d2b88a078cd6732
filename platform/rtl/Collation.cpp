/*
 * Compares UTF-8 texts either through wcscoll_l in a chosen locale or by a built-in order, after
 * turning both into code points. The choice is one shared collator, null for the built-in order,
 * made from the environment at first use or by SetCollationLocale. A mutex guards it, and each
 * comparison holds its own shared pointer, so the locale can be replaced while other threads are
 * still comparing.
 */
#include "platform/rtl/Collation.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/HanCodes.h"
#include "platform/rtl/Unicode.h"

#include <langinfo.h>
#include <locale.h>
#include <wchar.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace vcl {

namespace {

int Sign(int v) { return (v > 0) - (v < 0); }

// Code points of a text; a malformed byte becomes a value no character has.
std::wstring CodePoints(std::string_view text) {
    std::wstring out;
    // A code point takes at least one byte, so the byte count is enough room.
    out.reserve(text.size());
    std::size_t pos = 0;
    char32_t cp;
    // 0x110000 is one past the last Unicode code point, so malformed input cannot equal a real
    // character. This needs a 32-bit wchar_t, as on Linux.
    while (pos < text.size())
        out += static_cast<wchar_t>(DecodeUtf8Char(text, pos, cp) ? cp : 0x110000 + cp);
    return out;
}

std::wstring Folded(std::wstring text) {
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(UnicodeLower(static_cast<char32_t>(c)));
    return text;
}

int CompareCodePoints(const std::wstring& a, const std::wstring& b) { return Sign(a.compare(b)); }

// A collating locale, kept while any comparison still uses it.
class TCollator {
public:
    // Leaves FLocale null when the name selects the built-in order or cannot be used. The rfind at
    // position 0 is a prefix test that catches names such as "C.UTF-8".
    explicit TCollator(const std::string& name) : FName(name) {
        if (name.empty() || name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0)
            return;
        // LC_CTYPE is loaded along with LC_COLLATE because it determines the CODESET checked next.
        FLocale = newlocale(LC_COLLATE_MASK | LC_CTYPE_MASK, name.c_str(), locale_t(nullptr));
        if (FLocale && std::string_view(nl_langinfo_l(CODESET, FLocale)) != "UTF-8") {
            freelocale(FLocale);
            FLocale = locale_t(nullptr);
        }
    }
    ~TCollator() {
        if (FLocale)
            freelocale(FLocale);
    }
    // A copy would free the same locale twice.
    TCollator(const TCollator&) = delete;
    TCollator& operator=(const TCollator&) = delete;

    bool Valid() const { return FLocale != locale_t(nullptr); }
    const std::string& Name() const { return FName; }
    // Needs Valid() to be true. wcscoll_l stops at the first null character, so whatever follows
    // one is seen only by the callers' tie-break on code points.
    int Compare(const std::wstring& a, const std::wstring& b) const {
        return Sign(wcscoll_l(a.c_str(), b.c_str(), FLocale));
    }

private:
    std::string FName;
    locale_t FLocale = locale_t(nullptr);
};

// Guards the two variables below.
std::mutex gCollatorLock;
std::shared_ptr<const TCollator> gCollator; // null: built-in order
bool gCollatorChosen = false;

std::shared_ptr<const TCollator> CurrentCollator() {
    std::lock_guard<std::mutex> lock(gCollatorLock);
    if (!gCollatorChosen) {
        // Set before the search, so the environment is consulted once even if it yields no usable
        // locale.
        gCollatorChosen = true;
        for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"}) {
            const char* value = std::getenv(variable);
            if (value && *value) {
                auto collator = std::make_shared<const TCollator>(value);
                if (collator->Valid())
                    gCollator = collator;
                // The first variable that is not empty decides, even when its locale proves
                // invalid; later ones are not tried.
                break;
            }
        }
    }
    return gCollator;
}

// Covers the unified ideographs, Extension A, the compatibility ideographs and the whole of planes
// 2 and 3.
bool IsHan(char32_t cp) {
    return (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0x20000 && cp <= 0x3FFFF);
}

// The Han order of the system code page. Only Han characters need it, so
// the code page (read from the environment, which tests and callers may
// change between comparisons) is looked up at the first one a comparison
// meets, and texts without any compare without reading it.
class THanOrder {
public:
    const THanCodes* Codes() {
        // A separate flag is needed because null is also a valid answer. One object serves a whole
        // comparison, so both texts are ordered by the same code page.
        if (!FKnown) {
            FKnown = true;
            const int acp = GetACP();
            if (acp == 936 || acp == 950)
                FCodes = &THanCodes::For(acp);
        }
        return FCodes;
    }

private:
    const THanCodes* FCodes = nullptr;
    bool FKnown = false;
};

// The built-in order's primary key: case folded; Han after everything else,
// by its code in the system code page where it has one.
std::uint64_t PrimaryKey(char32_t cp, THanOrder& order) {
    if (!IsHan(cp))
        return UnicodeLower(cp);
    const THanCodes* han = order.Codes();
    const std::uint16_t code = han ? han->Code(cp) : 0;
    // Bit 40 lifts Han keys above all others. Codes fit in 16 bits, so adding 0x10000 puts
    // characters without a code after those with one: U+3400 becomes 0x13400, above 0xFFFF.
    return (std::uint64_t{1} << 40) | (code ? code : 0x10000u + cp);
}

// Decides by primary keys first, then by length, then by case. Length comes before case, so "A"
// sorts before "ab".
int BuiltInCompare(const std::wstring& a, const std::wstring& b, bool caseSensitive) {
    THanOrder order;
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t ka = PrimaryKey(static_cast<char32_t>(a[i]), order);
        const std::uint64_t kb = PrimaryKey(static_cast<char32_t>(b[i]), order);
        if (ka != kb)
            return ka < kb ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    if (!caseSensitive)
        return 0;
    // The lengths are equal here, so n covers both texts. For "ab" and "aB" the keys tie, and the
    // second position gives -1 because its lower case letter is in a.
    for (std::size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<char32_t>(a[i]), cb = static_cast<char32_t>(b[i]);
        if (ca == cb)
            continue;
        const bool upperA = UnicodeLower(ca) != ca, upperB = UnicodeLower(cb) != cb;
        if (upperA != upperB)
            return upperA ? 1 : -1; // lower case first
        return ca < cb ? -1 : 1;
    }
    return 0;
}

} // namespace

int AnsiCompareStr(std::string_view a, std::string_view b) {
    const std::wstring wa = CodePoints(a), wb = CodePoints(b);
    const auto collator = CurrentCollator();
    if (!collator)
        return BuiltInCompare(wa, wb, true);
    const int r = collator->Compare(wa, wb);
    // The locale may rank different texts as equal; code points then separate them, so 0 means
    // identical code points.
    return r != 0 ? r : CompareCodePoints(wa, wb);
}

int AnsiCompareText(std::string_view a, std::string_view b) {
    const std::wstring wa = CodePoints(a), wb = CodePoints(b);
    const auto collator = CurrentCollator();
    if (!collator)
        return BuiltInCompare(wa, wb, false);
    // Both sides are folded before collating, and the tie-break uses the folded texts too, so a
    // difference in case alone gives 0.
    const std::wstring fa = Folded(wa), fb = Folded(wb);
    const int r = collator->Compare(fa, fb);
    return r != 0 ? r : CompareCodePoints(fa, fb);
}

bool AnsiSameText(std::string_view a, std::string_view b) { return AnsiCompareText(a, b) == 0; }

bool SetCollationLocale(const std::string& name) {
    // The locale is loaded before the lock is taken, so other comparisons do not wait for it.
    auto collator = std::make_shared<const TCollator>(name);
    std::lock_guard<std::mutex> lock(gCollatorLock);
    // Marks the choice as made even if the locale is invalid, so a later comparison does not turn
    // to the environment.
    gCollatorChosen = true;
    gCollator = collator->Valid() ? collator : nullptr;
    return gCollator != nullptr;
}

std::string CollationLocale() {
    // If no choice has been made yet, this call makes it from the environment.
    const auto collator = CurrentCollator();
    return collator ? collator->Name() : std::string();
}

} // namespace vcl
