/*
 * Decides from the text form of a security descriptor (SDDL) whether anyone but administrators
 * could change a folder. onlyAdministratorsCanChange splits the text with sections, checks the
 * owner, then the list's flags, then the entries that aces returns, with rightsMask turning rights
 * into bits and sidText turning aliases into SIDs. Text that one of these steps cannot read gives
 * false, as if others could change the folder. The pieces passed between them are views into the
 * descriptor, which must outlive them.
 */
#include "installer/core/folder_rights.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace quib::installer {

namespace {

// Full SIDs, not aliases: sidText is applied before the comparisons, so "BA" and "S-1-5-32-544"
// count as the same account.
constexpr std::string_view Administrators = "S-1-5-32-544";
constexpr std::string_view LocalSystem = "S-1-5-18";
constexpr std::string_view TrustedInstaller = "S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464";
constexpr std::string_view CreatorOwner = "S-1-3-0";
constexpr std::string_view OwnerRights = "S-1-3-4";

struct Alias {
    std::string_view alias, sid;
};

// The aliases of SIDs that are the same on every machine; those of a domain's groups
// stay as they are and so count as no administrator.
constexpr Alias Aliases[] = {
    {"AC", "S-1-15-2-1"},   {"AN", "S-1-5-7"},      {"AO", "S-1-5-32-548"}, {"AS", "S-1-18-1"},
    {"AU", "S-1-5-11"},     {"BA", "S-1-5-32-544"}, {"BG", "S-1-5-32-546"}, {"BO", "S-1-5-32-551"},
    {"BU", "S-1-5-32-545"}, {"CG", "S-1-3-1"},      {"CO", "S-1-3-0"},      {"CY", "S-1-5-32-569"},
    {"ED", "S-1-5-9"},      {"ER", "S-1-5-32-573"}, {"HI", "S-1-16-12288"}, {"IS", "S-1-5-32-568"},
    {"IU", "S-1-5-4"},      {"LS", "S-1-5-19"},     {"LU", "S-1-5-32-559"}, {"LW", "S-1-16-4096"},
    {"ME", "S-1-16-8192"},  {"MU", "S-1-5-32-558"}, {"NO", "S-1-5-32-556"}, {"NS", "S-1-5-20"},
    {"NU", "S-1-5-2"},      {"OW", "S-1-3-4"},      {"PO", "S-1-5-32-550"}, {"PS", "S-1-5-10"},
    {"PU", "S-1-5-32-547"}, {"RC", "S-1-5-12"},     {"RD", "S-1-5-32-555"}, {"RE", "S-1-5-32-552"},
    {"RM", "S-1-5-32-580"}, {"RU", "S-1-5-32-554"}, {"SI", "S-1-16-16384"}, {"SO", "S-1-5-32-549"},
    {"SS", "S-1-18-2"},     {"SU", "S-1-5-6"},      {"SY", "S-1-5-18"},     {"WD", "S-1-1-0"},
    {"WR", "S-1-5-33"},
};

struct Right {
    std::string_view code;
    std::uint32_t mask;
};

// These codes are separate from the aliases above: "WD" is the right 0x00040000 in an entry's
// rights field but the SID S-1-1-0 in its SID field.
constexpr Right Rights[] = {
    {"GA", 0x10000000}, {"GR", 0x80000000}, {"GW", 0x40000000}, {"GX", 0x20000000}, {"RC", 0x00020000},
    {"SD", 0x00010000}, {"WD", 0x00040000}, {"WO", 0x00080000}, {"RP", 0x00000010}, {"WP", 0x00000020},
    {"CC", 0x00000001}, {"DC", 0x00000002}, {"LC", 0x00000004}, {"SW", 0x00000008}, {"LO", 0x00000080},
    {"DT", 0x00000040}, {"CR", 0x00000100}, {"FA", 0x001F01FF}, {"FR", 0x00120089}, {"FW", 0x00120116},
    {"FX", 0x001200A0}, {"KA", 0x000F003F}, {"KR", 0x00020019}, {"KW", 0x00020006}, {"KX", 0x00020019},
};

// Adding files or folders, appending, extended attributes, attributes, delete inside,
// delete, rights, owner; and the generic and maximum rights that include writing.
constexpr std::uint32_t ChangeRights = 0x00000002 | 0x00000004 | 0x00000010 | 0x00000040 | 0x00000100 | 0x00010000 |
                                       0x00040000 | 0x00080000 | 0x02000000 | 0x10000000 | 0x40000000;

// Reads a rights field as hexadecimal, decimal or a run of two-letter codes: "FRFX" is 0x00120089
// | 0x001200A0 = 0x001200A9, the same as "0x1200a9". An unknown code or a stray character gives
// nothing instead of a partial mask, since a dropped right could be one that allows writing.
std::optional<std::uint32_t> rightsMask(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        for (const char c : text.substr(2)) {
            int digit = -1;
            if (c >= '0' && c <= '9') digit = c - '0';
            if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            if (digit < 0) return std::nullopt;
            value = value * 16 + static_cast<unsigned>(digit);
            // Checked after each digit, so the 64-bit value cannot wrap before the limit is
            // noticed.
            if (value > 0xFFFFFFFFu) return std::nullopt;
        }
        return static_cast<std::uint32_t>(value);
    }
    if (text[0] >= '0' && text[0] <= '9') {
        for (const char c : text) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + static_cast<unsigned>(c - '0');
            if (value > 0xFFFFFFFFu) return std::nullopt;
        }
        return static_cast<std::uint32_t>(value);
    }
    if (text.size() % 2 != 0) return std::nullopt;
    std::uint32_t mask = 0;
    for (std::size_t at = 0; at < text.size(); at += 2) {
        const std::string_view code = text.substr(at, 2);
        bool known = false;
        for (const auto& right : Rights) {
            if (right.code == code) {
                mask |= right.mask;
                known = true;
            }
        }
        if (!known) return std::nullopt;
    }
    return mask;
}

// The sections of a descriptor's text: "O:", "G:", "D:" and "S:", each up to the next.
struct Sections {
    // An absent section stays nullopt, while "D:" with nothing behind it is an empty view.
    std::optional<std::string_view> owner, dacl;
};

// Cuts at section letters outside parentheses: in "O:BAD:(A;;FA;;;SY)" the "D" at index 4 closes
// the owner as "BA", characters 2 and 3, and its own text starts at 6. Text before the first
// section, an unknown letter or unbalanced parentheses give nothing.
std::optional<Sections> sections(std::string_view text) {
    Sections found;
    std::size_t start = std::string_view::npos;
    char kind = 0;
    int depth = 0;
    const auto close = [&](std::size_t end) {
        const std::string_view body = text.substr(start, end - start);
        if (kind == 'O') found.owner = body;
        if (kind == 'D') found.dacl = body;
    };
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '(') ++depth;
        if (c == ')' && --depth < 0) return std::nullopt;
        // No SID holds a colon: the letter in front of one at the top level names a section.
        if (depth == 0 && at + 1 < text.size() && text[at + 1] == ':') {
            if (std::string_view("OGDS").find(c) == std::string_view::npos) return std::nullopt;
            if (kind) {
                close(at);
            } else if (at != 0) {
                return std::nullopt;
            }
            kind = c;
            start = at + 2;
            ++at;
        }
    }
    if (!kind || depth != 0) return std::nullopt;
    close(text.size());
    return found;
}

struct Ace {
    std::string_view type, rights, sid;
};

// The entries of a rights list after its flags; nothing for a list that cannot be read.
std::optional<std::vector<Ace>> aces(std::string_view list) {
    std::vector<Ace> entries;
    std::size_t at = list.find('(');
    if (at == std::string_view::npos) at = list.size();
    for (; at < list.size();) {
        if (list[at] != '(') return std::nullopt;
        // Depth is counted because a condition brings parentheses of its own; only the one that
        // matches the first ends the entry.
        int depth = 0;
        std::size_t end = at;
        for (; end < list.size(); ++end) {
            if (list[end] == '(') ++depth;
            if (list[end] == ')' && --depth == 0) break;
        }
        if (end == list.size()) return std::nullopt;
        // type;flags;rights;object;inherited object;sid[;condition]
        const std::string_view body = list.substr(at + 1, end - at - 1);
        std::vector<std::string_view> fields;
        std::size_t from = 0;
        while (fields.size() < 5) {
            const std::size_t separator = body.find(';', from);
            if (separator == std::string_view::npos) return std::nullopt;
            fields.push_back(body.substr(from, separator - from));
            from = separator + 1;
        }
        // The SID runs to the next semicolon or to the end of the entry; in that case find gives
        // npos and substr cuts the excess length.
        const std::string_view sid = body.substr(from, body.find(';', from) - from);
        if (sid.empty()) return std::nullopt;
        entries.push_back({fields[0], fields[2], sid});
        at = end + 1;
    }
    return entries;
}

// Whether a rights list's flags are those of the text form, and what they say.
enum class ListFlags { Readable, NoList, Unreadable };

ListFlags listFlags(std::string_view flags) {
    bool noList = false;
    // Flags follow one another without a separator: "PAI" is read as "P", then "AI".
    while (!flags.empty()) {
        if (flags.substr(0, 17) == "NO_ACCESS_CONTROL") {
            noList = true;
            flags.remove_prefix(17);
        } else if (flags.substr(0, 2) == "AI" || flags.substr(0, 2) == "AR") {
            flags.remove_prefix(2);
        } else if (flags[0] == 'P') {
            flags.remove_prefix(1);
        } else {
            return ListFlags::Unreadable;
        }
    }
    return noList ? ListFlags::NoList : ListFlags::Readable;
}

// Types that carry a condition count as if it held, since the condition itself is not evaluated.
bool isAllowing(std::string_view type) { return type == "A" || type == "OA" || type == "XA" || type == "ZA"; }

bool isDenying(std::string_view type) { return type == "D" || type == "OD" || type == "XD"; }

}  // namespace

std::string sidText(const std::string& sid) {
    for (const auto& alias : Aliases) {
        if (alias.alias == sid) return std::string(alias.sid);
    }
    return sid;
}

bool onlyAdministratorsCanChange(const std::string& descriptor, const FolderTrust& trust) {
    const std::string protectedOwner = sidText(trust.protectedOwner);
    const auto isAdministrator = [&](const std::string& sid) {
        return sid == Administrators || sid == LocalSystem || sid == TrustedInstaller || sid == protectedOwner;
    };
    const auto parts = sections(descriptor);
    if (!parts || !parts->owner || !parts->dacl) return false;
    // An owner can normally rewrite the rights list whatever its entries say, so a foreign owner
    // settles the answer before they are read.
    if (!isAdministrator(sidText(std::string(*parts->owner)))) return false;
    const std::string_view dacl = *parts->dacl;
    // NO_ACCESS_CONTROL stands for no list at all, which gives everyone full access, and is
    // refused here. A list that merely has no entries passes, as it grants nothing.
    if (listFlags(dacl.substr(0, dacl.find('('))) != ListFlags::Readable) return false;
    const auto entries = aces(dacl);
    if (!entries) return false;
    for (const auto& ace : *entries) {
        // A denying entry can only take rights away, so leaving it out errs towards false.
        if (isDenying(ace.type)) continue;
        if (!isAllowing(ace.type)) return false;
        const auto mask = rightsMask(ace.rights);
        if (!mask) return false;
        // An entry for "BU" with 0x1200a9 shares no bit with ChangeRights and is passed over; with
        // 0x1301bf it shares 0x00010116 and leads to false.
        if (!(*mask & ChangeRights)) continue;
        std::string sid = sidText(std::string(ace.sid));
        // On inheritance the system puts the creating account in place of this SID, so the account
        // given in trust is judged instead.
        if (sid == CreatorOwner) sid = sidText(trust.creatorOwner);
        // This SID means the owner, who was found to be an administrator above.
        if (sid == OwnerRights) continue;
        if (!isAdministrator(sid)) return false;
    }
    return true;
}

}  // namespace quib::installer
