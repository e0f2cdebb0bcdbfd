/*
 * Turns the four pop-up events of the download service into one panel with a yes-or-no question.
 * Each handler passes Ask a constant Question, for the look and the text, and a function that does
 * the work. Ask keeps both until Confirm runs the function or a later question replaces it. The
 * player's wish not to be asked again is saved here, but the widgets that raise the events are the
 * ones to heed it.
 */
#include "data/data_manager.h"
#include "engine/anim/animator.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/ui/toggle.h"
#include "startup/downloads/content_download_manager.h"

namespace tolv::startup {
namespace {

using data::DataManager;
using data::GameData;

struct Question {
  const char* titleKey;
  const char* textKey;
  bool deletes;
  // A pointer to the member of the game data, so that Ask and SetDontShow can read and write the
  // right flag without knowing which question is up.
  bool GameData::*dontShow;
};

constexpr Question kDownloadChapter{"Download_ChapterTitle", "Download_ChapterText", false,
                                    &GameData::DontShowDownloadChapterPanel};
constexpr Question kDeleteChapter{"Download_DeleteChapterTitle", "Download_DeleteChapterText", true,
                                  &GameData::DontShowDeleteChapterPanel};
constexpr Question kDownloadLevel{"Download_LevelTitle", "Download_LevelText", false,
                                  &GameData::DontShowDownloadLevelPanel};
constexpr Question kDeleteLevel{"Download_DeleteLevelTitle", "Download_DeleteLevelText", true,
                                &GameData::DontShowDeleteLevelPanel};

}  // namespace

// Asks before a chapter or a level is downloaded or deleted. It is kept across scenes, beside the download service.
class ContentDownloadPopUp : public Component {
 public:
  void Describe(Description& d) override {
    Component::Describe(d);
    TOLV_FIELDS(panel, title, question, icon, downloadButton, deleteButton, dontShowToggle);
    TOLV_OPERATIONS(Confirm, Close, SetDontShow);
  }

  void Confirm() {
    // The action is taken out before it runs, so a second press while the panel is still closing
    // finds nothing to do.
    if (const auto action = std::exchange(action_, nullptr)) action();
    Close();
  }

  void Close() { panel->Get<Animator>()->SetTrigger("hide"); }

  void SetDontShow(bool on) {
    // Writes the flag of the question last asked and saves at once, whether or not the player goes
    // on to confirm.
    DataManager::Get().gameData.*asked_->dontShow = on;
    DataManager::Get().SaveGameData();
  }

  Ref<Object> panel;
  Ref<Label> title;
  Ref<Label> question;
  Ref<Image> icon;
  Ref<Object> downloadButton;
  Ref<Object> deleteButton;
  Ref<Toggle> dontShowToggle;

 protected:
  void OnStart() override {
    ContentDownloadManager* service = &ContentDownloadManager::Get();
    service->ShowDownloadChapterPopUp.Add(
        this, [=, this](int chapter) { Ask(kDownloadChapter, [=] { service->OnStartDownloadTolvChapter(chapter); }); });
    service->ShowDeleteChapterPopUp.Add(this, [=, this](int chapter, const std::string& size) {
      // The only question with an argument: the size text, filled in before Ask sets the key.
      question->arguments = {size};
      Ask(kDeleteChapter, [=] { service->DeleteTolvChapter(chapter); });
    });
    service->ShowDownloadLevelPopUp.Add(this, [=, this](int chapter, int level) {
      Ask(kDownloadLevel, [=] { service->OnStartDownloadTolvLevel(chapter, level, true); });
    });
    service->ShowDeleteLevelPopUp.Add(this, [=, this](int chapter, int level) {
      Ask(kDeleteLevel, [=] { service->DeleteTolvLevel(chapter, level); });
    });
    // The panel outlives the scene it was opened in, so a scene load hides it directly, without
    // the closing animation.
    World::Get().sceneLoaded.Add(this, [this](const std::string&, World::Mode) { panel->Hide(); });
  }

 private:
  void Ask(const Question& asked, std::function<void()> action) {
    asked_ = &asked;
    action_ = std::move(action);
    title->SetKey(asked.titleKey);
    question->SetKey(asked.textKey);
    icon->SetPicture(asked.deletes ? "kit/ui/icons/delete" : "kit/ui/icons/cloud_down");
    downloadButton->SetActive(!asked.deletes);
    deleteButton->SetActive(asked.deletes);
    // The toggle is shared by all four questions and has to be set to this one's saved flag each
    // time.
    dontShowToggle->SetOnSilently(DataManager::Get().gameData.*asked.dontShow);
    panel->Show();
  }

  // Points at a real question from the start, so SetDontShow has a flag to write even before the
  // first Ask.
  const Question* asked_ = &kDownloadChapter;
  std::function<void()> action_;
};

TOLV_COMPONENT(ContentDownloadPopUp);

}  // namespace tolv::startup
