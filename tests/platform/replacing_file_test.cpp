// Writing under a temporary name and renaming over the target when complete.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/replacing_file.h"

namespace quarn {
namespace {

namespace fs = std::filesystem;

// Emptied on every call, so the entry counts see only what the current test made, and the link
// test can reuse one name in both passes.
fs::path Folder(const char* name) {
    const fs::path f = fs::path(QUARN_TEST_OUTPUT_DIR) / "replacing_file" / name;
    fs::remove_all(f);
    fs::create_directories(f);
    return f;
}

// A file that cannot be opened reads as "", so a match with non-empty text also shows that the
// file exists.
std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Counts direct entries, subfolders included, without descending into them.
size_t Entries(const fs::path& folder) {
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}));
}

TEST(ReplacingFile, CommitReplacesTheTargetAndKeepsItsMode) {
    const fs::path folder = Folder("commit");
    const fs::path target = folder / "a.emf";
    std::ofstream(target) << "old";
    // Renaming puts the temporary file itself in the target's place, so this mode (0640) survives
    // only if it is carried over to the new file.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                    fs::perm_options::replace);
    ReplacingFile out(target.string());
    ASSERT_TRUE(out.create()) << SystemErrorText(out.error());
    // A rename cannot cross file systems, so the temporary file has to sit beside its target.
    EXPECT_EQ(fs::path(out.temporaryPath()).parent_path(), folder);
    // The unnamed stream closes at the end of the statement, so the bytes are written out before
    // the commit.
    std::ofstream(out.temporaryPath()) << "new";
    EXPECT_EQ(Read(target), "old");  // untouched until the commit
    ASSERT_TRUE(out.commit());
    EXPECT_EQ(Read(target), "new");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Entries(folder), 1u);
}

TEST(ReplacingFile, WithoutCommitTheTargetStaysAndNothingIsLeft) {
    const fs::path folder = Folder("discard");
    const fs::path target = folder / "a.wmf";
    std::ofstream(target) << "old";
    {
        // The inner block ends the object's life without a commit; the checks below rely on its
        // destructor having removed the temporary file.
        ReplacingFile out(target.string());
        ASSERT_TRUE(out.create());
        std::ofstream(out.temporaryPath()) << "half";
    }
    EXPECT_EQ(Read(target), "old");
    EXPECT_EQ(Entries(folder), 1u);
}

TEST(ReplacingFile, ALinkIsFollowedAndStays) {
    // Dangling or not, a link stays a link and the file it names gets the bytes, as the
    // project save has always done.
    for (const bool dangling : {false, true}) {
        SCOPED_TRACE(dangling ? "dangling" : "to a file");
        const fs::path folder = Folder("link");
        if (!dangling) std::ofstream(folder / "real.dxf") << "old";
        // The relative name resolves against the link's own folder, not the working directory. In
        // the dangling pass real.dxf first appears with the commit.
        fs::create_symlink("real.dxf", folder / "link.dxf");
        ReplacingFile out((folder / "link.dxf").string());
        ASSERT_TRUE(out.create());
        std::ofstream(out.temporaryPath()) << "new";
        ASSERT_TRUE(out.commit());
        // Renaming onto the link's own path would have replaced the link with a plain file.
        EXPECT_TRUE(fs::is_symlink(folder / "link.dxf"));
        EXPECT_EQ(Read(folder / "real.dxf"), "new");
    }
}

TEST(ReplacingFile, FailuresGiveTheSystemsReason) {
    const fs::path folder = Folder("fail");
    fs::create_directories(folder / "dir");
    // Write-protected in a writable folder: refused also for root, who may write any file.
    std::ofstream(folder / "protected.dxf") << "old";
    // A rename needs write permission on the folder, not on the file it replaces, so the refusal
    // has to come from create() itself.
    fs::permissions(folder / "protected.dxf",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                    fs::perm_options::replace);
    const struct {
        const char* name;
        fs::path target;
        const char* reason;
    } cases[] = {{"missing folder", folder / "none" / "a.bmp", "No such file or directory"},
                 {"a folder as the target", folder / "dir", "Is a directory"},
                 {"a write-protected file", folder / "protected.dxf", "Permission denied"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReplacingFile out(c.target.string());
        // Each case must fail here, before the caller has written anything.
        EXPECT_FALSE(out.create());
        EXPECT_EQ(SystemErrorText(out.error()), c.reason);
    }
    EXPECT_EQ(Read(folder / "protected.dxf"), "old");
    EXPECT_EQ(Entries(folder), 2u);  // the folder and the protected file: no temporary file
}

}  // namespace
}  // namespace quarn
