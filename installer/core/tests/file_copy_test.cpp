#include "installer/core/file_copy.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "common/errors.h"

namespace quib::installer {
namespace {

constexpr int ReadFault = 23;  // the system's code for a data error

// Files in memory; a write stores no more than the medium's free space.
class MemoryFiles : public FileStreams {
public:
    // How a write that does not fit goes: it stores what fits, or it fails with the
    // code as the system reports a full medium.
    enum class WhenFull { WriteShort, Fail };
    std::map<std::string, std::string> files;
    // Writers hold a reference to this and lower it, so it is what remains for the whole medium;
    // discard gives nothing back.
    std::size_t freeSpace = SIZE_MAX;
    WhenFull whenFull = WhenFull::WriteShort;
    // A read from this offset on fails, as a medium that cannot be read there.
    std::size_t unreadableFrom = SIZE_MAX;
    std::vector<std::size_t> reads;  // what each read returned

    std::unique_ptr<ReadStream> openExisting(const std::string& path) override {
        auto found = files.find(path);
        if (found == files.end()) throw AppError(ErrorKind::InOut, path, io::FileNotFound);
        // The reader refers to the string inside the map. std::map leaves its elements in place
        // when createEmpty inserts the target, so the reference holds during the copy.
        return std::make_unique<Reader>(found->second, reads, unreadableFrom);
    }
    std::unique_ptr<WriteStream> createEmpty(const std::string& path) override {
        // Creates a missing entry or empties an existing one, as the interface demands.
        files[path].clear();
        return std::make_unique<Writer>(files, path, freeSpace, whenFull);
    }

private:
    struct Reader : ReadStream {
        Reader(const std::string& content, std::vector<std::size_t>& reads, std::size_t unreadableFrom)
            : content(content), reads(reads), unreadableFrom(unreadableFrom) {}
        std::size_t read(char* buffer, std::size_t size) override {
            // At the end of the content this is 0, the value that ends the copy loop.
            const std::size_t n = std::min(size, content.size() - at);
            // Fails if the block would pass the limit, before the read is logged. With a limit of
            // 4096 two reads of 2048 succeed, and the third, ending at 5000, throws.
            if (at + n > unreadableFrom) throw AppError(ErrorKind::InOut, "source", ReadFault);
            content.copy(buffer, n, at);
            at += n;
            reads.push_back(n);
            return n;
        }
        void close() override {}
        const std::string& content;
        std::vector<std::size_t>& reads;
        std::size_t unreadableFrom;
        std::size_t at = 0;
    };
    struct Writer : WriteStream {
        Writer(std::map<std::string, std::string>& files, std::string path, std::size_t& freeSpace, WhenFull whenFull)
            : files(files),
              path(std::move(path)),
              content(files[this->path]),
              freeSpace(freeSpace),
              whenFull(whenFull) {}
        std::size_t write(const char* data, std::size_t size) override {
            // A write that fits exactly still succeeds. In Fail mode the minimum below is
            // therefore always the full size.
            if (size > freeSpace && whenFull == WhenFull::Fail)
                throw AppError(ErrorKind::InOut, "target", io::DiskFull);
            const std::size_t n = std::min(size, freeSpace);
            content.append(data, n);
            freeSpace -= n;
            return n;
        }
        void close() override {}
        // content refers to the erased string from here on, so no write may follow.
        void discard() override { files.erase(path); }
        std::map<std::string, std::string>& files;
        // Must stay declared before content: members are initialised in this order, and content
        // looks up its string by this->path, the parameter having been moved from.
        std::string path;
        std::string& content;
        std::size_t& freeSpace;
        WhenFull whenFull;
    };
};

std::string bytes(std::size_t size) {
    std::string content(size, '\0');
    // i * 7 alone repeats every 256 bytes, so exchanged buffers of 2048 would look alike. The
    // second term shifts each run of 256: byte 0 is 0, byte 2048 is 8.
    for (std::size_t i = 0; i < size; ++i) content[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
    return content;
}

TEST(FileCopy, CopiesEveryByteThroughTheBuffer) {
    struct Case {
        std::size_t size;
        std::vector<std::size_t> reads;
    };
    // clang-format off
    const Case cases[] = {
        {0, {0}},
        {1, {1, 0}},
        {2047, {2047, 0}},
        {2048, {2048, 0}},
        {2049, {2048, 1, 0}},
        {5000, {2048, 2048, 904, 0}},
    };
    // clang-format on
    for (const auto& c : cases) {
        MemoryFiles disk;
        disk.files["A:\\setup.ex_"] = bytes(c.size);
        EXPECT_EQ(dateikopieren(disk, "A:\\setup.ex_", "C:\\Q\\setup.exe"), c.size);
        EXPECT_EQ(disk.files.at("C:\\Q\\setup.exe"), bytes(c.size)) << c.size;
        EXPECT_EQ(disk.reads, c.reads) << c.size;
    }
}

TEST(FileCopy, ReplacesAnExistingTarget) {
    MemoryFiles disk;
    disk.files["A:\\pos.in_"] = "new";
    // Longer than the new content, so a target that was not emptied first would keep a visible
    // tail.
    disk.files["C:\\Q\\pos.ini"] = "an older and longer content";
    dateikopieren(disk, "A:\\pos.in_", "C:\\Q\\pos.ini");
    EXPECT_EQ(disk.files.at("C:\\Q\\pos.ini"), "new");
}

// Holds because dateikopieren opens the source before it creates the target.
TEST(FileCopy, MissingSourceCreatesNoTarget) {
    MemoryFiles disk;
    try {
        dateikopieren(disk, "A:\\3.bm_", "C:\\Q\\images\\3.bmp");
        FAIL() << "no error";
    } catch (const AppError& error) {
        EXPECT_EQ(error.kind(), ErrorKind::InOut);
        EXPECT_EQ(error.code(), io::FileNotFound);
    }
    EXPECT_EQ(disk.files.count("C:\\Q\\images\\3.bmp"), 0u);
}

// Whatever ends a copy once the target exists, the incomplete target goes.
TEST(FileCopy, FailureWhileCopyingStopsAndRemovesTheIncompleteTarget) {
    struct Case {
        const char* what;
        MemoryFiles::WhenFull whenFull;
        std::size_t unreadableFrom;
        int code;
        const char* message;
        std::vector<std::size_t> reads;
    };
    // clang-format off
    const Case cases[] = {
        {"a short write", MemoryFiles::WhenFull::WriteShort, SIZE_MAX, io::DiskFull, "Disk full.", {2048, 2048}},
        {"a failed write", MemoryFiles::WhenFull::Fail, SIZE_MAX, io::DiskFull, "Disk full.", {2048, 2048}},
        {"a failed read", MemoryFiles::WhenFull::WriteShort, 4096, ReadFault, "I/O error 23.", {2048, 2048}},
    };
    // clang-format on
    for (const auto& c : cases) {
        MemoryFiles disk;
        disk.files["A:\\Quibcalc.ch_"] = bytes(5000);
        // Of 3000 free bytes the first write takes 2048 and leaves 952. The second then stores
        // only 952 or throws, depending on whenFull. The read case gets unlimited space so that
        // only the read can fail.
        disk.freeSpace = c.unreadableFrom == SIZE_MAX ? 3000 : SIZE_MAX;
        disk.whenFull = c.whenFull;
        disk.unreadableFrom = c.unreadableFrom;
        try {
            dateikopieren(disk, "A:\\Quibcalc.ch_", "C:\\Q\\Quibcalc.chm");
            ADD_FAILURE() << c.what << ": no error";
        } catch (const AppError& error) {
            EXPECT_EQ(error.kind(), ErrorKind::InOut) << c.what;
            EXPECT_EQ(error.code(), c.code) << c.what;
            EXPECT_EQ(errorBoxText(error), c.message) << c.what;
        }
        // Checked by name in the map: an entry left behind, even an empty one, would count as 1.
        EXPECT_EQ(disk.files.count("C:\\Q\\Quibcalc.chm"), 0u) << c.what;
        // The loop stopped at the failure instead of reading on.
        EXPECT_EQ(disk.reads, c.reads) << c.what;
    }
}

// A copy's own file beside its target, and what a stopped copy left there: a name of
// another process or serial number is one, another file's or a name that only begins
// alike is not.
TEST(FileCopy, TemporaryNamesAndWhatTheyLeaveBehind) {
    EXPECT_EQ(temporaryName("24.bmp", 1692, 0), "24.bmp.new-1692-0");
    EXPECT_EQ(temporaryName("24.bmp", 1692, 7), "24.bmp.new-1692-7");
    struct Case {
        const char* name;
        bool leftover;
    };
    // clang-format off
    const Case cases[] = {
        {"24.bmp.new-1692", true},      // named by process alone, as before
        {"24.bmp.new-1692-3", true},
        {"24.BMP.NEW-1", true},
        {"24.bmp.new-", false},
        {"24.bmp", false},
        {"4.bmp.new-1692", false},
        {"124.bmp.new-1692", false},
        {"24.bmp.old-1692", false},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(isTemporaryOf(c.name, "24.bmp"), c.leftover) << c.name;
}

}  // namespace
}  // namespace quib::installer
