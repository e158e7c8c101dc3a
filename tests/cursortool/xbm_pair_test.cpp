// NAME.xbm with NAME_mask.xbm beside it is the X cursor pair that qvcursor writes, and reads
// back as that pair; --no-mask reads the bitmap alone; in a batch the mask is no cursor itself.
#include "tool_fixture.h"

namespace {

using cursortool_testing::ToolTest;
using testing_support::shape_of;

class BitmapPair : public ToolTest {
 protected:
  // ptr.xbm and ptr_mask.xbm as qvcursor writes them.
  cursor::Shape write_pair(const std::string& stem) {
    cursor::Shape shape = shape_of({"*#", "#*", ".*"}, {1, 2});
    cursor::Writing pair = cursor::write_xbm_pair(shape, stem);
    folder.write(stem + ".xbm", pair.bytes);
    folder.write(stem + "_mask.xbm", pair.mask_bytes);
    return shape;
  }

  std::string note(const std::string& stem) {
    return "qvcursor: " + path(stem + ".xbm") + ": read with its mask " + path(stem + "_mask.xbm") +
           " (--no-mask reads it alone)\n";
  }
};

TEST_F(BitmapPair, WrittenPairReadsBackAsThePair) {
  cursor::Shape shape = write_pair("ptr");
  auto result = run({"convert", path("ptr.xbm"), path("PTR.M")});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, note("ptr"));
  EXPECT_EQ(read_back("PTR.M"), shape);

  auto shown = run({"show", path("ptr.xbm")});
  EXPECT_EQ(shown.status, 0);
  EXPECT_TRUE(shown.out.starts_with(path("ptr.xbm") + ": X cursor pair\n")) << shown.out;
  EXPECT_EQ(shown.err, note("ptr"));
}

TEST_F(BitmapPair, NoMaskReadsTheBitmapAlone) {
  write_pair("ptr");
  auto result = run({"convert", path("ptr.xbm"), path("PTR.M"), "--no-mask"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  // The source's set bits (the black pixels) as the editor's grid.
  EXPECT_EQ(read_back("PTR.M"),
            cursor::editor_shape(testing_support::grid_of({".#", "#"}), {1, 2}));
}

TEST_F(BitmapPair, MaskGivenByNameIsTheOneRead) {
  write_pair("ptr");
  cursor::Writing other = cursor::write_xbm_pair(shape_of({"*"}), "other");
  folder.write("other_mask.xbm", other.mask_bytes);
  auto result = run({"convert", path("ptr.xbm"), "--mask", path("other_mask.xbm"), path("P.M")});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(testing_support::picture_of(read_back("P.M")),
            testing_support::picture_of(shape_of({"*"})));
}

TEST_F(BitmapPair, MaskOfAnotherInputIsNoCursorOfItsOwn) {
  cursor::Shape shape = write_pair("ptr");
  write_pair("solo");
  folder.make_folder("out");
  auto result = run(
      {"convert", "-o", path("out"), path("ptr.xbm"), path("ptr_mask.xbm"), path("solo_mask.xbm")});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "qvcursor: " + path("solo_mask.xbm") +
                            ": warning: named SOLO_MAS.M, a valid DOS name\n" + note("ptr"));
  EXPECT_EQ(read_back("out/PTR.M"), shape);
  // solo.xbm is no input here: its mask is a bitmap like any other.
  EXPECT_TRUE(std::filesystem::exists(path("out/SOLO_MAS.M")));
  EXPECT_FALSE(std::filesystem::exists(path("out/PTR_MASK.M")));
}

}  // namespace
