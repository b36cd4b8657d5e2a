#include <gtest/gtest.h>

#include <string>

#include "installer/core/folder_rights.h"

namespace quib::installer {
namespace {

// SIDs of a Windows 10 machine: TrustedInstaller, the administrator who installs (signed
// in as a standard user of UAC's split token) and another user.
const std::string TI = "S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464";
const std::string Installer = "S-1-5-21-1004336348-1177238915-682003330-1001";
const std::string OtherUser = "S-1-5-21-1004336348-1177238915-682003330-1002";
const std::string None = "S-1-5-21-1004336348-1177238915-682003330-513";

// Program Files and the root of C: belong to TrustedInstaller; what an elevated program
// makes belongs to Administrators.
const FolderTrust Windows{TI, "S-1-5-32-544"};
// A machine whose administrators own what they make themselves ("Object creator").
const FolderTrust CreatorOwnsWhatItMakes{TI, Installer};
// Wine: one user owns every file, for the elevated and the standard token alike.
const FolderTrust Wine{"S-1-5-21-0-0-0-1000", "S-1-5-21-0-0-0-513"};

// What a folder inherits in Program Files, made there by an elevated program.
const std::string InProgramFiles =
    "D:AI(A;ID;FA;;;" + TI + ")(A;CIIOID;GA;;;" + TI +
    ")(A;ID;FA;;;SY)(A;OICIIOID;GA;;;SY)(A;ID;FA;;;BA)(A;OICIIOID;GA;;;BA)(A;ID;0x1200a9;;;BU)"
    "(A;OICIIOID;GXGR;;;BU)(A;OICIIOID;GA;;;CO)(A;ID;0x1200a9;;;AC)(A;OICIIOID;GXGR;;;AC)"
    "(A;ID;0x1200a9;;;S-1-15-2-2)(A;OICIIOID;GXGR;;;S-1-15-2-2)";
// What a folder inherits at the root of C:: signed-in users may change it.
const std::string AtTheRoot =
    "D:AI(A;ID;FA;;;BA)(A;OICIIOID;GA;;;BA)(A;ID;FA;;;SY)(A;OICIIOID;GA;;;SY)(A;OICIID;0x1200a9;;;BU)"
    "(A;ID;0x1301bf;;;AU)(A;OICIIOID;SDGXGWGR;;;AU)";
// The rights the installer gives the folders it makes outside Program Files.
const std::string OwnRights = "D:P(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)(A;OICI;0x1200a9;;;BU)";
const std::string WineRights = "D:(A;OICI;FA;;;SY)(A;OICI;FA;;;S-1-5-21-0-0-0-1000)";

TEST(FolderRights, OnlyFoldersNoOneButAdministratorsCanChangeAreTaken) {
    struct Case {
        const char* what;
        std::string descriptor;
        FolderTrust trust;
        bool taken;
    };
    // clang-format off
    const Case cases[] = {
        // Windows, as GetNamedSecurityInfoW reads these folders there.
        {"made in Program Files by an elevated program", "O:BAG:" + None + InProgramFiles, Windows, true},
        {"the same where the maker owns what it makes", "O:BAG:" + None + InProgramFiles, CreatorOwnsWhatItMakes,
         false},
        {"made in Program Files by TrustedInstaller",
         "O:" + TI + "G:" + TI + "D:PAI(A;;FA;;;" + TI +
             ")(A;;0x1301bf;;;SY)(A;;0x1301bf;;;BA)(A;;0x1200a9;;;BU)(A;OICIIO;GA;;;CO)", Windows, true},
        {"made at the root of C: by a standard user", "O:" + OtherUser + "G:" + None + AtTheRoot, Windows, false},
        {"made at the root of C: by an elevated program", "O:BAG:" + None + AtTheRoot, Windows, false},
        {"made by the installer with rights of its own", "O:BAG:" + None + OwnRights, Windows, true},
        {"the same rights, owned by SYSTEM", "O:SYG:SY" + OwnRights, Windows, true},
        {"the same rights, owned by the installing user", "O:" + Installer + "G:" + None + OwnRights, Windows, false},
        {"the same rights, owned by another user", "O:" + OtherUser + OwnRights, Windows, false},
        {"the installing user may change it", "O:BA" + OwnRights + "(A;OICI;0x1301bf;;;" + Installer + ")", Windows,
         false},
        {"everyone has every right", "O:BAD:P(A;OICI;FA;;;BA)(A;OICI;FA;;;WD)", Windows, false},
        {"users may make folders in it", "O:BAD:P(A;OICI;FA;;;BA)(A;;LC;;;BU)", Windows, false},
        {"users may make files in it", "O:BAD:P(A;OICI;FA;;;BA)(A;;0x2;;;BU)", Windows, false},
        {"users may delete in it", "O:BAD:P(A;OICI;FA;;;BA)(A;;DT;;;BU)", Windows, false},
        {"users may delete it", "O:BAD:P(A;OICI;FA;;;BA)(A;;SD;;;BU)", Windows, false},
        {"users may change its rights", "O:BAD:P(A;OICI;FA;;;BA)(A;;WD;;;BU)", Windows, false},
        {"users may take it over", "O:BAD:P(A;OICI;FA;;;BA)(A;;WO;;;BU)", Windows, false},
        {"users may change its attributes", "O:BAD:P(A;OICI;FA;;;BA)(A;;0x1201a9;;;BU)", Windows, false},
        {"users may change its extended attributes", "O:BAD:P(A;OICI;FA;;;BA)(A;;0x1200b9;;;BU)", Windows, false},
        {"users may write what is made in it", "O:BAD:P(A;OICI;FA;;;BA)(A;OICIIO;GW;;;BU)", Windows, false},
        {"authenticated users may do everything in it", "O:BAD:P(A;OICI;FA;;;BA)(A;OICIIO;GA;;;AU)", Windows, false},
        {"users may read and run", "O:BAD:P(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;BU)(A;OICI;FR;;;WD)", Windows, true},
        {"a right denied to users first", "O:BAD:P(D;;FW;;;BU)(A;OICI;FA;;;BA)", Windows, true},
        {"the owner's rights", "O:BAD:P(A;OICI;FA;;;BA)(A;;FA;;;OW)", Windows, true},
        {"a right on a condition", "O:BAD:P(A;OICI;FA;;;BA)(XA;;FA;;;WD;(Member_of {SID(BA)}))", Windows, false},
        {"a domain's users", "O:BAD:P(A;OICI;FA;;;BA)(A;OICI;FA;;;DU)", Windows, false},
        {"no rights list: everyone may do everything", "O:BAD:NO_ACCESS_CONTROL", Windows, false},
        {"no rights list read", "O:BAG:BA", Windows, false},
        {"no owner read", "D:P(A;OICI;FA;;;BA)", Windows, false},
        {"an empty rights list: no one may do anything", "O:BAD:P", Windows, true},
        // Wine, as GetNamedSecurityInfoW reads the folders of a prefix.
        {"a folder of the prefix", "O:S-1-5-21-0-0-0-1000G:S-1-5-21-0-0-0-513" + WineRights + "(A;OICI;0x1200a9;;;WD)",
         Wine, true},
        {"a folder everyone may write (o+w)",
         "O:S-1-5-21-0-0-0-1000G:S-1-5-21-0-0-0-513" + WineRights + "(A;OICI;0x1301ff;;;WD)", Wine, false},
        {"a folder of another Unix user", "O:ANG:S-1-5-21-0-0-0-513D:(A;OICI;FA;;;SY)(A;OICI;FA;;;AN)", Wine, false},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(onlyAdministratorsCanChange(c.descriptor, c.trust), c.taken) << c.what;
}

TEST(FolderRights, ATextThatCannotBeReadIsNoProtectedFolder) {
    const char* unreadable[] = {
        "",
        "garbage",
        "X:BAD:P(A;OICI;FA;;;BA)",
        "O:BAD:P(A;OICI;FA;;BA)",
        "O:BAD:P(A;OICI;FA;;;)",
        "O:BAD:P(A;OICI;ZZ;;;BA)",
        "O:BAD:P(A;OICI;0xZZ;;;BA)",
        "O:BAD:P(A;OICI;0x1FFFFFFFF;;;BA)",
        "O:BAD:P(A;OICI;FA;;;BA",
        "O:BAD:P(A;OICI;FA;;;BA))",
        "O:BAD:P(AU;SA;FA;;;WD)",
        "O:BAD:P x(A;OICI;FA;;;BA)",
    };
    for (const char* text : unreadable) EXPECT_FALSE(onlyAdministratorsCanChange(text, Windows)) << text;
}

TEST(FolderRights, AliasesAreTheirSids) {
    EXPECT_EQ(sidText("BA"), "S-1-5-32-544");
    EXPECT_EQ(sidText("SY"), "S-1-5-18");
    EXPECT_EQ(sidText("AN"), "S-1-5-7");
    EXPECT_EQ(sidText("S-1-5-18"), "S-1-5-18");
    EXPECT_EQ(sidText("DU"), "DU");
    // The protected folder's owner may be named either way.
    EXPECT_TRUE(onlyAdministratorsCanChange("O:AND:(A;;FA;;;AN)", FolderTrust{"S-1-5-7", "BA"}));
    EXPECT_TRUE(onlyAdministratorsCanChange("O:S-1-5-7D:(A;;FA;;;S-1-5-7)", FolderTrust{"AN", "BA"}));
}

}  // namespace
}  // namespace quib::installer
