/*
 * Checks the PNG writer and reader against each other, and the choice of screenshot names, on real
 * files in a temporary folder made anew in each test. One picture rendered from a VGA screen feeds
 * the tests, so what is read back can be compared with it pixel for pixel. Results come back as
 * text: write_png gives an empty string on success and a message on failure, while
 * ScreenshotFolder::save gives a message either way, so the tests look in it for the name chosen
 * or the reason.
 */
#include "pc/picture/png_file.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "pc/picture/screenshots.h"
#include "pc/video.h"
#include "support/temp_folder.h"

namespace {

using pc::picture::Picture;
using testing_support::TempFolder;

Picture sample_picture() {
  pc::Video video(pc::Adapter::vga);
  // EXPECT, not ASSERT: gtest's ASSERT macros return without a value, which does not compile in a
  // function that returns a Picture.
  EXPECT_EQ(video.set_mode(13), 0);
  // The row wraps at the mode's 200 lines while x runs on to 319: x = 250 sets row 50 to colour
  // 250.
  for (int x = 0; x < 320; ++x) {
    video.set_pixel(x, x % 200, x);  // every colour of the palette somewhere
  }
  video.put_text(1, 1, "PNG", 0x1F);
  return pc::picture::render_picture(video);
}

TEST(PngFile, ReadsBackExactlyWhatWasWritten) {
  TempFolder folder;
  const Picture picture = sample_picture();
  ASSERT_EQ(pc::picture::write_png(picture, folder.path() / "screen.png"), "");
  const auto read = pc::picture::read_png(folder.path() / "screen.png");
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_EQ(read.value.width_px, 320);
  EXPECT_EQ(read.value.height_px, 200);
  EXPECT_TRUE(read.value.pixels == picture.pixels);
}

TEST(PngFile, FailuresGiveMessagesNamingTheFile) {
  TempFolder folder;
  const Picture picture = sample_picture();
  // The folder "missing" is never made, so the file cannot be created; the message must hold the
  // path, not just the file name.
  const std::string write_error =
      pc::picture::write_png(picture, folder.path() / "missing" / "screen.png");
  EXPECT_NE(write_error.find("missing/screen.png"), std::string::npos) << write_error;
  EXPECT_NE(pc::picture::write_png(Picture{}, folder.path() / "empty.png"), "");

  folder.write_text("text.png", "not a picture at all");
  const auto not_png = pc::picture::read_png(folder.path() / "text.png");
  EXPECT_FALSE(not_png.ok());
  EXPECT_NE(not_png.error.find("text.png"), std::string::npos) << not_png.error;
  const auto missing = pc::picture::read_png(folder.path() / "none.png");
  EXPECT_FALSE(missing.ok());
  EXPECT_NE(missing.error.find("none.png"), std::string::npos) << missing.error;
}

// A write that fails leaves what stood at the path as it was; one that succeeds replaces a
// file's content, through a symbolic link when there is one, and keeps the file's permissions.
TEST(PngFile, WritesOverAFileWholeOrNotAtAll) {
  TempFolder folder;
  const Picture picture = sample_picture();
  const std::filesystem::path full = folder.path() / "full.png";
  // On Linux /dev/full opens normally and fails each write with ENOSPC, which stands in for a full
  // disk.
  std::filesystem::create_symlink("/dev/full", full);
  EXPECT_NE(pc::picture::write_png(picture, full).find("No space left on device"),
            std::string::npos);
  // A writer that renamed a new file over the path, or removed the path on failure, would have
  // lost the link.
  EXPECT_TRUE(std::filesystem::is_symlink(full));
  EXPECT_EQ(std::filesystem::read_symlink(full), "/dev/full");

  folder.write_text("old.png", "the earlier picture");
  // 0640 differs from the 0644 a new file gets under the common umask 022 and from mkstemp's 0600,
  // so a replacement file that did not take over the mode would show.
  std::filesystem::permissions(folder.path() / "old.png", std::filesystem::perms(0640));
  // The relative target is resolved from the link's own folder, not from the working directory.
  std::filesystem::create_symlink("old.png", folder.path() / "link.png");
  ASSERT_EQ(pc::picture::write_png(picture, folder.path() / "link.png"), "");
  EXPECT_TRUE(std::filesystem::is_symlink(folder.path() / "link.png"));
  const auto read = pc::picture::read_png(folder.path() / "old.png");
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_TRUE(read.value.pixels == picture.pixels);
  EXPECT_EQ(std::filesystem::status(folder.path() / "old.png").permissions(),
            std::filesystem::perms(0640));
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    ++entries;
  }
  EXPECT_EQ(entries, 3U);  // full.png, old.png, link.png: nothing left behind
}

TEST(Screenshots, TakeTheNextFreeNameAndNeverWriteOverAFile) {
  TempFolder folder;
  folder.write_text("QVSHOT02.PNG", "the user's own file");
  pc::picture::ScreenshotFolder shots(folder.path(), pc::picture::write_png);
  const Picture picture = sample_picture();
  EXPECT_NE(shots.save(picture).find("QVSHOT01.PNG"), std::string::npos);
  EXPECT_NE(shots.save(picture).find("QVSHOT03.PNG"), std::string::npos);
  // Made after two saves by the same object, so a free name has to be looked for at each save, not
  // once at construction.
  folder.write_text("QVSHOT04.PNG", "appeared meanwhile");
  EXPECT_NE(shots.save(picture).find("QVSHOT05.PNG"), std::string::npos);
  // Comparing sizes is enough: a PNG's signature and header chunk alone take 33 bytes, more than
  // either text.
  EXPECT_EQ(folder.read("QVSHOT02.PNG").size(), std::string("the user's own file").size());
  EXPECT_EQ(folder.read("QVSHOT04.PNG").size(), std::string("appeared meanwhile").size());
  const auto read = pc::picture::read_png(folder.path() / "QVSHOT05.PNG");
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_TRUE(read.value.pixels == picture.pixels);
}

TEST(Screenshots, AFullOrMissingFolderGivesAMessageAndNoFile) {
  TempFolder folder;
  pc::picture::ScreenshotFolder missing(folder.path() / "gone", pc::picture::write_png);
  EXPECT_NE(missing.save(sample_picture()).find("cannot write the screenshot"), std::string::npos);
  // Takes each two-digit number, 01 to 99; empty files count as taken too.
  for (int number = 1; number <= 99; ++number) {
    folder.write_text((number < 10 ? "QVSHOT0" : "QVSHOT") + std::to_string(number) + ".PNG", "");
  }
  pc::picture::ScreenshotFolder full(folder.path(), pc::picture::write_png);
  EXPECT_NE(full.save(sample_picture()).find("all taken"), std::string::npos);
}

// A FIFO or a block device node under the next name is passed over as any file there is: never
// opened, so never waited on, never written.
TEST(Screenshots, AFifoOrADeviceUnderTheNextNameIsPassedOver) {
  TempFolder folder;
  // Opening a FIFO for writing normally waits for a reader, so a save that tried it could hang
  // here rather than fail.
  ASSERT_EQ(::mkfifo((folder.path() / "QVSHOT01.PNG").c_str(), 0600), 0);
  const bool node = ::mknod((folder.path() / "QVSHOT02.PNG").c_str(), S_IFBLK | 0600,
                            makedev(7, 200)) == 0;  // a loop device's, made as root only
  pc::picture::ScreenshotFolder shots(folder.path(), pc::picture::write_png);
  // Without root mknod fails, number 02 stays free and is the name expected.
  EXPECT_NE(shots.save(sample_picture()).find(node ? "QVSHOT03.PNG" : "QVSHOT02.PNG"),
            std::string::npos);
  EXPECT_TRUE(std::filesystem::is_fifo(folder.path() / "QVSHOT01.PNG"));
}

// The message goes to the terminal's title or the window's caption: a folder named with control
// bytes shows them escaped there, whether the picture was saved or not.
TEST(Screenshots, AFolderNamedWithControlBytesShowsThemEscaped) {
  TempFolder folder;
  const std::string hostile = "\x1B]0;owned\x07";
  // The doubled backslashes make this the visible text \x1B, four characters, where the folder's
  // name has the single byte.
  const std::string shown = (folder.path() / "\\x1B]0;owned\\x07").string();
  std::filesystem::create_directory(folder.path() / hostile);
  pc::picture::ScreenshotFolder saved(folder.path() / hostile, pc::picture::write_png);
  EXPECT_EQ(saved.save(sample_picture()), "screenshot saved as " + shown + "/QVSHOT01.PNG");
  pc::picture::ScreenshotFolder missing(folder.path() / hostile / "gone", pc::picture::write_png);
  const std::string refused = missing.save(sample_picture());
  // rfind from position 0 matches only at the start, so the system's reason after the colon is
  // left open.
  EXPECT_EQ(refused.rfind("cannot write the screenshot '" + shown + "/gone/QVSHOT01.PNG': ", 0), 0U)
      << refused;
}

}  // namespace
