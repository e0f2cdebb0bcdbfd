#pragma once

#include "engine/engine.h"

namespace tolv::engine {
class Button;
class Image;
class Label;
class Toggle;
}  // namespace tolv::engine

namespace tolv::minigames {

// The bar of one game's download: shown while its pack arrives, hidden once the download ends either way.
class EarnedCoinsDownloadProgressUpdater : public Component {
 public:
  void Describe(Description& d) override;

  int gameIndex = 0;
  Ref<Object> progressParent;  // shown and hidden; the object itself when unset
  Ref<Image> progressFill;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetVisible(bool shown);
};

// The downloadable games of the hub: each has a download button, or once its pack is on the device a delete button
// and a mark. Both ask first, with the download's size, unless the player said not to.
class OfflineMiniGames : public Component {
 public:
  struct OfflineGameStatus {
    Ref<Object> offlineObj;
    int gameIndex = 0;
    std::string bundleName;
    bool isCustomGames = true;
    Ref<Button> DownloadBtn;
    Ref<Button> DeleteBtn;
    Ref<EarnedCoinsDownloadProgressUpdater> downloadUpdater;
    float Size = 0;  // megabytes
    TOLV_RECORD(offlineObj, gameIndex, bundleName, isCustomGames, DownloadBtn, DeleteBtn, downloadUpdater, Size)
  };

  void Describe(Description& d) override;
  void StartOfflineMiniGamewStatus();
  void SetOfflineCurrentGame(int entry, bool isDeleteBtn);
  void DownloadOrDeleteBtn();
  void MiniGameToggle(bool isOn);
  void CloseOfflinePanel();

  std::vector<OfflineGameStatus> offlineGameStatuses;
  Ref<Object> offlinePanel;
  Ref<Label> SizeText;
  Ref<Label> DownloadText;
  Ref<Object> CommonDownloadBtn;
  Ref<Object> CommonDeleteBtn;
  Ref<Toggle> miniGameToggle;

 protected:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void AddListerMiniGmaeStatus();
  static bool IsStored(const OfflineGameStatus& game);

  int currentGame_ = -1;  // the entry being asked about
};

}  // namespace tolv::minigames
