/*
 * Runs avatar lookups, downloads and uploads, then compares the answers, the files in the avatar
 * folder and the recorded transfers. Work is queued, so a test issues its calls, lets Settle run
 * them and only then looks at the events. An upload stops halfway at the fake user manager and
 * goes on after AnswerAll and RunUi. TakeEvents yields what came since it was last taken, whereas
 * Downloads and the folder keep growing through a test, so later steps build on what earlier ones
 * left behind.
 */
#include "src/module/data/avatar_data/avatar_data.h"

#include <FreeImage.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "kit/base/time.h"
#include "src/utils/note_content.h"
#include "tests/src/module/data/avatar_test_fixture.h"

namespace zettrapad::test {
namespace {

using Events = std::vector<std::string>;
using AvatarData::GetAvatarParam;

TEST(ToPngFileNameTest, ReplacesAnotherLastExtension) {
  // Only the part after the last dot is replaced, so a.b.jpg becomes a.b.png. An upper-case PNG is
  // rewritten in lower case, and a name without a dot stays as it is.
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"a.jpg", u"a.png"}, {u"a.png", u"a.png"},     {u"a.PNG", u"a.png"},
      {u"abc", u"abc"},     {u"a.b.jpg", u"a.b.png"}, {u"12_34.webp", u"12_34.png"},
  };
  for (const auto& [name, png] : cases) {
    EXPECT_EQ(AvatarData::ToPngFileName(name), png) << Text(name);
  }
}

class AvatarLookupTest : public AvatarTest {
 protected:
  // Folder() already ends with a separator, so the name is simply appended. Callers pass the .png
  // name, because a thumbnail is a PNG whatever the type of its source.
  std::string Thumb(const std::string& name) { return Folder() + "thumbnail_" + name; }
};

TEST_F(AvatarLookupTest, ValuesThatAreNoPlainAvatarKeyShowTheDefaultAndTouchNoFile) {
  // A usable key is "avatar/" followed by one plain file name. These values break that by a
  // further slash, a missing name, a bare "..", or a missing prefix; the last one is simply empty.
  const std::u16string values[] = {u"avatar/../x", u"avatar/a/b",  u"avatar/", u"avatar/..",
                                   u"x.png",       u"/etc/passwd", u""};
  std::vector<GetAvatarParam> members;
  for (const std::u16string& value : values) {
    EXPECT_EQ(AvatarData::GetAvatarThumbnailPath(value), u"") << Text(value);
    // The id repeats the value, so each entry of an answer can be traced to the key that caused
    // it.
    members.push_back({u"u-" + value, value});
  }
  // The first recorder gets what can be answered without a transfer, the second what had to be
  // fetched. Since these members all get the default, "downloaded" must not appear among the
  // events.
  AvatarData::GetMembersAvatars(members, ListRecorder("local"), ListRecorder("downloaded"));
  AvatarData::DownloadAvatars(members, ListRecorder("download"));
  // The user's own avatar comes from the session rather than a parameter, so the bad key is
  // planted there.
  SetSessionAvatar(u"avatar/../../secret.png");
  AvatarData::GetUserAvatar(OneRecorder("user"));
  Settle();
  std::string defaults;
  for (const std::u16string& value : values) defaults += " [u-" + Text(value) + " default]";
  EXPECT_EQ(TakeEvents(),
            (Events{"local true 操作成功" + defaults, "download true 操作成功" + defaults,
                    "user true 操作成功 [" + Text(kAccount) + " default]"}));
  EXPECT_TRUE(Downloads().empty());
  // The tool makes the thumbnails, so zero runs, no transfers and an empty folder together show
  // that the defaults came from the key check alone.
  EXPECT_EQ(tool_.runs(), 0);
  EXPECT_TRUE(FolderFiles().empty());
}

TEST_F(AvatarLookupTest, AfterADownloadEveryLookupFindsTheThumbnail) {
  const std::vector<GetAvatarParam> members = {{u"a", u"avatar/12_34.jpg"}, {u"b", u""}};
  // Member b has no avatar and is answered in "local"; member a has no file yet and follows in
  // "downloaded".
  AvatarData::GetMembersAvatars(members, ListRecorder("local"), ListRecorder("downloaded"));
  Settle();
  const std::string thumb = Thumb("12_34.png");
  EXPECT_EQ(TakeEvents(), (Events{"local true 操作成功 [b default]",
                                  "downloaded true 操作成功 [a " + thumb + "]"}));
  EXPECT_EQ(Downloads(), Events{"avatar/12_34.jpg"});
  // The full-size file keeps its own extension while the thumbnail takes .png: 12_34.jpg gives
  // thumbnail_12_34.png.
  EXPECT_EQ(FolderFiles(), (Events{"12_34.jpg", "thumbnail_12_34.png"}));

  // The same members are asked for again through the other entry points. With the thumbnail in
  // place, a moves into the "local" answer and there is no "downloaded" one.
  AvatarData::GetMembersAvatars(members, ListRecorder("local"), ListRecorder("downloaded"));
  AvatarData::DownloadAvatars(members, ListRecorder("download"));
  AvatarData::DownloadMemberAvatar(OneRecorder("member"), members[0]);
  SetSessionAvatar(u"avatar/12_34.jpg");
  AvatarData::GetUserAvatar(OneRecorder("user"));
  Settle();
  // The member answer comes last although it was asked for before the user's; the comparison fixes
  // that order too.
  EXPECT_EQ(TakeEvents(), (Events{"local true 操作成功 [a " + thumb + "] [b default]",
                                  "download true 操作成功 [a " + thumb + "] [b default]",
                                  "user true 操作成功 [" + Text(kAccount) + " " + thumb + "]",
                                  "member true 操作成功 [a " + thumb + "]"}));
  EXPECT_EQ(AvatarData::GetAvatarThumbnailPath(u"avatar/12_34.jpg"), nbase::Utf8ToWide(thumb));
  // Downloads still holds the transfer of the first round, so a size of one means none was added.
  EXPECT_EQ(Downloads().size(), 1u) << "no second download";
  EXPECT_EQ(tool_.runs(), 1);
}

TEST_F(AvatarLookupTest, AMemberWhosePictureFailsIsLeftOutAndTheOthersAnswered) {
  const std::vector<GetAvatarParam> members = {
      {u"a", u"avatar/a.jpg"}, {u"b", u"avatar/b.jpg"}, {u"c", u""}, {u"d", u"avatar/d.jpg"}};
  // Only the transfer of this key fails, so the same list holds working, refused and default
  // members.
  refused_keys_ = {"avatar/b.jpg"};
  AvatarData::DownloadAvatars(members, ListRecorder("download"));
  Settle();
  const std::string a = " " + Thumb("a.png") + "]";
  const std::string d = " " + Thumb("d.png") + "]";
  // The list succeeds and keeps the order of the members; b is missing from it rather than shown
  // with a default.
  EXPECT_EQ(TakeEvents(), Events{"download true 操作成功 [a" + a + " [c default] [d" + d});
  EXPECT_EQ(FolderFiles(), (Events{"a.jpg", "d.jpg", "thumbnail_a.png", "thumbnail_d.png"}));

  // Asked again, the refused one is all that is downloaded, and fails alone.
  AvatarData::GetMembersAvatars(members, ListRecorder("local"), ListRecorder("downloaded"));
  AvatarData::DownloadMemberAvatar(OneRecorder("member"), members[1]);
  Settle();
  // Now b is the only member left to fetch, so "downloaded" has no picture to give and fails. The
  // single lookup reports the same text.
  EXPECT_EQ(TakeEvents(), (Events{"local true 操作成功 [a" + a + " [c default] [d" + d,
                                  "downloaded false 下载失败", "member false 下载失败 []"}));
  // The refused key appears three times: once from the list and once from each of the two later
  // requests. A failure is not remembered, and the two requests do not share a transfer.
  EXPECT_EQ(Downloads(), (Events{"avatar/a.jpg", "avatar/b.jpg", "avatar/d.jpg", "avatar/b.jpg",
                                 "avatar/b.jpg"}));

  // A picture that does not load is left out the same way.
  refused_keys_.clear();
  // The file lies where the full-size picture of key avatar/e.jpg belongs, but no thumbnail can be
  // made from it.
  testing_util::WriteText(Folder() + "e.jpg", "not a picture");
  AvatarData::DownloadAvatars({{u"e", u"avatar/e.jpg"}, members[1]}, ListRecorder("mixed"));
  Settle();
  // One usable picture is enough for success: e is dropped and b, no longer refused, is answered.
  EXPECT_EQ(TakeEvents(), Events{"mixed true 操作成功 [b " + Thumb("b.png") + "]"});
}

TEST_F(AvatarLookupTest, AListWhosePicturesAllFailFails) {
  const std::vector<GetAvatarParam> members = {{u"a", u"avatar/a.jpg"}, {u"b", u"avatar/b.jpg"}};
  // The transfer itself fails here, which gives the download error text and leaves no files.
  download_ok_ = false;
  AvatarData::DownloadAvatars(members, ListRecorder("failed transfer"));
  Settle();
  download_ok_ = true;
  testing_util::WriteText(scratch_.Join("text.png"), "not a picture");
  // The transfers now succeed but deliver text, so the failure comes at the thumbnail step and has
  // the internal error text instead.
  download_source_ = scratch_.Join("text.png");
  AvatarData::DownloadAvatars(members, ListRecorder("not a picture"));
  AvatarData::DownloadMemberAvatar(OneRecorder("member"), members[0]);
  Settle();
  EXPECT_EQ(TakeEvents(), (Events{"failed transfer false 下载失败", "not a picture false 内部错误",
                                  "member false 内部错误 []"}));
  // The fetched files stay in the folder even though no thumbnail could be made from them.
  EXPECT_EQ(FolderFiles(), (Events{"a.jpg", "b.jpg"})) << "no thumbnail of a non-picture";
  // A file that does not load as a picture is turned down before the tool is started.
  EXPECT_EQ(tool_.runs(), 0);

  // A thumbnail the tool cannot make fails the list the same way.
  download_source_ = scratch_.Join("picture.png");
  // The text copy left by the previous step has to go so that this step works on a real picture
  // and gets as far as the tool. The folder check below finds a.jpg again, so it was fetched anew.
  std::filesystem::remove(Folder() + "a.jpg");
  tool_.set_fail(true);
  AvatarData::DownloadAvatars({members[0]}, ListRecorder("tool"));
  Settle();
  EXPECT_EQ(TakeEvents(), Events{"tool false 内部错误"});
  EXPECT_EQ(FolderFiles(), (Events{"a.jpg", "b.jpg"}));
}

TEST_F(AvatarLookupTest, NoAccountOrAnotherAccountGetsNoDownload) {
  // An empty list fails here, although the session still has an account.
  AvatarData::DownloadAvatars({}, ListRecorder("empty"));
  SetGuest(true);
  AvatarData::DownloadAvatars({{u"a", u"avatar/a.jpg"}}, ListRecorder("guest"));
  // A guest's own lookup does not fail as the list does; it answers with the default even though
  // the session names an avatar.
  SetSessionAvatar(u"avatar/a.jpg");
  AvatarData::GetUserAvatar(OneRecorder("user"));
  Settle();
  EXPECT_EQ(TakeEvents(), (Events{"empty false 内部错误", "guest false 内部错误",
                                  "user true 操作成功 [" + Text(kAccount) + " default]"}));
  EXPECT_TRUE(Downloads().empty());

  // Signing out while the transfer runs: the answer fails and no thumbnail is made.
  SetGuest(false);
  AvatarData::DownloadAvatars({{u"a", u"avatar/a.jpg"}}, ListRecorder("signed out"));
  // Draining only the download thread finishes the transfer but leaves its continuation queued.
  // Signing out must fall between the two, before Settle, or the check after the transfer would
  // not be the one tested.
  ASSERT_TRUE(Drain(kDownloadImageThreadNumber));
  SetGuest(true);
  Settle();
  EXPECT_EQ(TakeEvents(), Events{"signed out false 内部错误"});
  // The transferred file remains; only the thumbnail step was given up.
  EXPECT_EQ(FolderFiles(), Events{"a.jpg"});
}

TEST_F(AvatarLookupTest, CrewsAreLookedUpByTheirAvatars) {
  // The thumbnail is put in place by hand, without a full-size c.gif, which shows that the
  // thumbnail alone is enough for a local answer.
  std::filesystem::copy_file(scratch_.Join("picture.png"), Thumb("c.png"));
  TeamCrewData crew;
  crew.user_id = u"c";
  crew.avatar = u"avatar/c.gif";
  AvatarData::GetCrewsAvatars({crew}, ListRecorder("local"), ListRecorder("downloaded"));
  // An empty crew list calls neither recorder, unlike DownloadAvatars, which reports an error for
  // an empty list.
  AvatarData::GetCrewsAvatars({}, ListRecorder("local"), ListRecorder("downloaded"));
  Settle();
  EXPECT_EQ(TakeEvents(), Events{"local true 操作成功 [c " + Thumb("c.png") + "]"});
}

// Upload names contain the time in seconds, so the clock is held still to make the names
// predictable.
class AvatarUploadTest : public AvatarTest {
 protected:
  void SetUp() override {
    AvatarTest::SetUp();
    nbase::SetClockForTesting(&clock_);
  }
  void TearDown() override {
    // clock_ is a member of the fixture, so the global pointer is cleared before the fixture goes
    // away.
    nbase::SetClockForTesting(nullptr);
    AvatarTest::TearDown();
  }
  std::u16string Picked(const std::string& name) { return scratch_.WideJoin(name); }
  // The account and the second, without extension or number. The clock counts microseconds, so
  // 1'700'000'000'000'000 becomes 1700000000.
  std::string Base() { return Text(kAccount) + "_1700000000"; }

  nbase::ManualClock clock_{1'700'000'000'000'000};
};

TEST_F(AvatarUploadTest, ANewAvatarReachesStorageTheServiceTheAccountAndTheWindows) {
  CrewRecord crew;
  crew.crew_id = u"c1";
  crew.team_id = u"t1";
  crew.user_id = kAccount;
  TeamRecord team;
  team.team_id = u"t1";
  // The account needs a crew row in a team beforehand, because the upload is also expected to
  // write the new avatar into that row.
  ASSERT_TRUE(Db().ReplaceTeamAndCrews(team, {crew}));

  AvatarData::UploadAvatar(Picked("picture.png"), UploadRecorder());
  Settle();
  const std::string key = "avatar/" + Base() + ".png";
  EXPECT_EQ(Uploads(), Events{key + " " + Base() + ".png " + Folder()});
  // Settle carries the upload through copy and transfer to the user manager, where it waits. The
  // caller has no answer yet.
  EXPECT_EQ(TakeEvents(), Events{"user ModifyAvatar"});
  EXPECT_EQ(Text(user_manager_.calls_.Last<std::u16string>("user ModifyAvatar")), key);

  user_manager_.calls_.AnswerAll(true, u"操作成功");
  RunUi();
  const std::string thumb = Folder() + "thumbnail_" + Base() + ".png";
  // Windows and crew sync come before the caller's answer, and that answer holds the thumbnail's
  // local path, not the storage key.
  EXPECT_EQ(TakeEvents(), (Events{"show settings", "sync crews", "upload true 操作成功 " + thumb}));
  // The session and the crew row keep the storage key, from which a lookup derives the local file
  // name.
  EXPECT_EQ(Text(Runtime::GetInstance().GetSession()->avatar), key);
  CrewRecord stored;
  ASSERT_TRUE(Db().GetCrew(u"c1", &stored));
  EXPECT_EQ(Text(stored.avatar), key);
  std::u16string source;
  // The map leads from the thumbnail's path back to the full-size copy.
  ASSERT_TRUE(ThumbnailSourceMap::GetInstance().Find(nbase::Utf8ToWide(thumb), &source));
  EXPECT_EQ(Text(source), Folder() + Base() + ".png");
}

TEST_F(AvatarUploadTest, PicturesAreCheckedBeforeAnythingIsCopied) {
  const std::string png = scratch_.Join("picture.png");
  std::string bytes;
  ASSERT_TRUE(nbase::ReadFileToString(png, &bytes));
  // Bytes after the end of a PNG are not read; they only make the file larger.
  testing_util::WriteText(scratch_.Join("at_limit.png"),
                          bytes + std::string(4206592 - bytes.size(), '\0'));
  testing_util::WriteText(scratch_.Join("over_limit.png"),
                          bytes + std::string(4206593 - bytes.size(), '\0'));
  testing_util::WriteTinyGif(scratch_.Join("small.gif"), {5});
  testing_util::WriteText(scratch_.Join("text.png"), "not a picture");
  // Opening a pipe that has no writer would block, so this case also shows that the check ends
  // instead of hanging.
  ASSERT_EQ(mkfifo(scratch_.Join("pipe.png").c_str(), 0600), 0);
  // A link to a regular picture is accepted, in contrast to the pipe.
  std::filesystem::create_symlink(png, scratch_.Join("link.png"));

  const struct {
    std::string picked;
    std::string answer;
  } cases[] = {
      {"over_limit.png", "upload false 不支持上传超过4M的图片"},
      {"small.gif", "upload false 无法识别该图像"},
      {"text.png", "upload false 无法识别该图像"},
      {"pipe.png", "upload false 无法识别该图像"},
      {"missing.png", "upload false 无法识别该图像"},
      {"", "upload false 无法识别该图像"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picked);
    // The empty name is passed as it is; joined to the scratch path it would name the folder
    // instead of no file.
    AvatarData::UploadAvatar(c.picked.empty() ? u"" : Picked(c.picked), UploadRecorder());
    Settle();
    EXPECT_EQ(TakeEvents(), Events{c.answer});
  }
  // Checked after the refused cases and before the accepted ones, which do leave copies and
  // transfers.
  EXPECT_TRUE(FolderFiles().empty());
  EXPECT_TRUE(Uploads().empty());

  AvatarData::UploadAvatar(Picked("at_limit.png"), UploadRecorder());
  AvatarData::UploadAvatar(Picked("link.png"), UploadRecorder());
  Settle();
  EXPECT_EQ(TakeEvents(), (Events{"user ModifyAvatar", "user ModifyAvatar"}));
  AvatarData::AvatarUploadInfo info;
  ASSERT_TRUE(AvatarData::MakeAvatarUploadInfo(Picked("at_limit.png"), &info));
  EXPECT_EQ(info.size, 4206592);
  EXPECT_EQ(Text(info.extension), ".png");
  // The base name has no number although copies of this second already exist, so the number that
  // keeps names apart is added later than this step.
  EXPECT_EQ(Text(info.base_name), Base());
}

TEST_F(AvatarUploadTest, UploadsOfOneSecondKeepTheirOwnPictures) {
  testing_util::WritePng(scratch_.Join("second.png"), 20, 20, 9);
  // A JPEG, whose thumbnail name would meet the first PNG's.
  FIBITMAP* jpeg = FreeImage_Allocate(20, 20, 24);
  ASSERT_TRUE(FreeImage_Save(FIF_JPEG, jpeg, scratch_.Join("third.jpg").c_str(), 0));
  FreeImage_Unload(jpeg);

  // The three uploads are queued before any work runs and the clock stands still, so they all
  // start from the same base name.
  for (const char* picked : {"picture.png", "second.png", "third.jpg"}) {
    AvatarData::UploadAvatar(Picked(picked), UploadRecorder());
  }
  Settle();
  // The third copy takes _2 although no .jpg of this name exists: a plain .jpg would need
  // thumbnail_ plus the base and .png, which belongs to the first picture.
  const std::string a = Base() + ".png", b = Base() + "_1.png", c = Base() + "_2.jpg";
  EXPECT_EQ(Uploads(), (Events{"avatar/" + a + " " + a + " " + Folder(),
                               "avatar/" + b + " " + b + " " + Folder(),
                               "avatar/" + c + " " + c + " " + Folder()}));
  // The copies must equal the picked files byte for byte, which fails if one upload overwrites
  // another's copy.
  for (const auto& [copy, picked] :
       {std::pair{a, "picture.png"}, std::pair{b, "second.png"}, std::pair{c, "third.jpg"}}) {
    std::string stored, original;
    ASSERT_TRUE(nbase::ReadFileToString(Folder() + copy, &stored));
    ASSERT_TRUE(nbase::ReadFileToString(scratch_.Join(picked), &original));
    EXPECT_EQ(stored, original) << copy;
  }
  EXPECT_EQ(FolderFiles(), (Events{a, b, c, "thumbnail_" + a, "thumbnail_" + b,
                                   "thumbnail_" + Base() + "_2.png"}));
}

TEST_F(AvatarUploadTest, SigningOutDuringEitherContinuationEndsWithAnInternalError) {
  AvatarData::UploadAvatar(Picked("picture.png"), UploadRecorder());
  // The transfer is finished but its continuation still waits, so signing out here is met by the
  // step that would call the user manager.
  ASSERT_TRUE(Drain(kUploadImageThreadNumber));
  SetGuest(true);
  Settle();
  EXPECT_EQ(TakeEvents(), Events{"upload false 内部错误"});
  // Has to stand before the second upload, which does make this call and leaves it recorded.
  EXPECT_FALSE(user_manager_.calls_.Called("user ModifyAvatar"));

  SetGuest(false);
  AvatarData::UploadAvatar(Picked("picture.png"), UploadRecorder());
  Settle();
  EXPECT_EQ(TakeEvents(), Events{"user ModifyAvatar"});
  // This time the account goes away while the user manager's answer is pending. A successful
  // answer is then reported as a failure, and the session's avatar stays unset.
  SetGuest(true);
  user_manager_.calls_.AnswerAll(true, u"操作成功");
  RunUi();
  EXPECT_EQ(TakeEvents(), Events{"upload false 内部错误"});
  EXPECT_EQ(Text(Runtime::GetInstance().GetSession()->avatar), "");
}

TEST_F(AvatarUploadTest, FailuresAfterTheCopyReportTheirText) {
  AvatarData::UploadAvatar(Picked("picture.png"), UploadRecorder());
  Settle();
  // The user manager's own message is handed to the caller unchanged, and neither the settings nor
  // the crews are refreshed.
  user_manager_.calls_.AnswerAll(false, u"头像格式不对");
  RunUi();
  EXPECT_EQ(TakeEvents(), (Events{"user ModifyAvatar", "upload false 头像格式不对"}));

  // A failed transfer ends the upload before the user manager is asked, so there is only the
  // caller's answer.
  upload_ok_ = false;
  AvatarData::UploadAvatar(Picked("picture.png"), UploadRecorder());
  Settle();
  EXPECT_EQ(TakeEvents(), Events{"upload false 上传失败"});

  // Without a thumbnail the full-size copy is the picture.
  upload_ok_ = true;
  tool_.set_fail(true);
  AvatarData::UploadAvatar(Picked("picture.png"), UploadRecorder());
  Settle();
  user_manager_.calls_.AnswerAll(true, u"操作成功");
  RunUi();
  // The number is 2 because the two failed uploads above left their copies in the folder, holding
  // the plain name and _1.
  EXPECT_EQ(TakeEvents(), (Events{"user ModifyAvatar", "show settings", "sync crews",
                                  "upload true 操作成功 " + Folder() + Base() + "_2.png"}));

  // Without an account from the start the upload fails the same way as when the account is lost on
  // the way.
  SetGuest(true);
  AvatarData::UploadAvatar(Picked("picture.png"), UploadRecorder());
  Settle();
  EXPECT_EQ(TakeEvents(), Events{"upload false 内部错误"});
}

}  // namespace
}  // namespace zettrapad::test
