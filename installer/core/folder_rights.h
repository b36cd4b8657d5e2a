#pragma once
// Whether a folder that the installer, running as administrator, writes into or passes
// through can be changed by anyone who is not an administrator. Works on the folder's
// security descriptor in the system's text form (SDDL, as
// ConvertSecurityDescriptorToStringSecurityDescriptor writes it), so it builds and is
// tested without Windows.
#include <string>

namespace quib::installer {

// Whom a folder's owner and rights may name besides Administrators, SYSTEM and
// TrustedInstaller.
struct FolderTrust {
    // The owner of the protected folder the way starts from (Program Files, or the root of
    // the volume): whoever owns it can change everything below it already.
    std::string protectedOwner;
    // The owner the installer gives what it makes, whom a CREATOR OWNER entry stands for in
    // the files and folders it makes.
    std::string creatorOwner;
};

// True when only administrators can change the folder: its owner is Administrators,
// SYSTEM, TrustedInstaller or the protected folder's owner, and no one else is allowed to
// write or append, change its extended attributes or attributes, delete it or delete in
// it, change its rights or take it over, neither on the folder itself nor on what it
// passes on to what is made in it. CREATOR OWNER counts as the installer's own owner,
// OWNER RIGHTS as the folder's. Entries that deny leave it as it is. A descriptor that
// cannot be read, or that has no rights list at all (everyone may do everything), is not
// one that only administrators can change.
bool onlyAdministratorsCanChange(const std::string& descriptor, const FolderTrust& trust);

// A SID in its "S-1-..." form: the aliases of the text form ("BA", "SY", ...) spelled out,
// every other text as it stands.
std::string sidText(const std::string& sid);

}  // namespace quib::installer
