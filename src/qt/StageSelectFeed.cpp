// What the window gives the stage select: the series it offers (the shipped
// stages, then every installed pack, and the pack of the game in play when that
// is none of them), and for each the stages with the player's records, their
// pictures, par (the shipped stages' own) and best plays. Records are kept by a
// stage's contents, so each pack's stages find their own.
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

#include "Crisp.h"
#include "MainWindow.h"
#include "PackCommands.h"
#include "StageSelect.h"
#include "replay/FileIo.h"
#include "replay/Packs.h"
#include "replay/Par.h"
#include "ui/FieldDraw.h"

namespace quillane {

namespace {

// A folder's name without the slash at its end.
std::string WithoutSlash(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

// The stage select's caption for a pack.
QString SeriesName(const std::string& name, std::size_t stages) {
  return StageSelectDialog::tr("%1（%2 ステージ）").arg(QString::fromStdString(name)).arg(stages);
}

}  // namespace

void MainWindow::ShowStageSelect() {
  if (!created_ || shutDown_) return;
  QElapsedTimer opening;
  opening.start();

  // The series offered: the shipped stages first, then the installed packs.
  std::vector<StageSelectDialog::Series> series;
  series.push_back({SeriesName("Quillane", kLastStage), std::string(), kLastStage});
  const std::string packsFolder = packs_ ? packs_->PacksFolder() : std::string();
  if (!packsFolder.empty())
    for (const InstalledPack& p : ListInstalledPacks(packsFolder))
      series.push_back({SeriesName(p.Contents.Name, p.Contents.Stages.size()), WithoutSlash(p.Folder),
                        static_cast<int>(p.Contents.Stages.size())});
  // Shown first: the pack of the series in use, else the one chosen last time.
  std::string wanted = stageSelectFolder_;
  if (!shell_.SeriesFiles.empty()) wanted = WithoutSlash(FolderOf(shell_.SeriesFiles[1]));
  std::size_t shown = 0;
  for (std::size_t i = 0; i < series.size(); ++i)
    if (series[i].Folder == wanted) shown = i;
  if (shown == 0 && !wanted.empty() && !shell_.SeriesFiles.empty()) {
    // A game over a pack that is not installed (opened from its folder).
    Pack pack;
    const std::string name = ReadPackFolder(wanted, pack).empty() ? pack.Name : wanted;
    series.push_back({SeriesName(name, static_cast<std::size_t>(shell_.SeriesLast)), wanted, shell_.SeriesLast});
    shown = series.size() - 1;
  }

  const Records& records = platform_.PlayerRecords();
  const std::string shippedFolder = shell_.AppDir + "system/stages";
  auto entriesOf = [&, series](std::size_t i, int& furthest) {
    const StageSelectDialog::Series& s = series[i];
    const std::string folder = s.Folder.empty() ? shippedFolder : s.Folder;
    const ParTable par = s.Folder.empty() ? ReadParTable(folder + "/par.ini") : ParTable{};
    std::vector<StageSelectDialog::Entry> entries;
    Bitmap field(11 * 32, 10 * 32);
    furthest = 1;
    for (int n = 1; n <= s.Last; ++n) {
      StageSelectDialog::Entry e;
      e.Number = n;
      std::array<std::uint8_t, TStageData::kSize> bytes{};
      e.Readable = ReadFirstBytes(folder + "/" + ThreeDigits(n) + ".qst", bytes) == ReadResult::Ok;
      if (e.Readable) {
        e.Stage.Read(bytes);
        e.Record = records.Find(e.Stage);
        // The field as the game draws it, a third of its size.
        if (!shell_.PanelSheet.Empty()) {
          DrawField(field, shell_.PanelSheet, e.Stage.Map);
          e.Thumbnail = ToImage(field).scaled(110, 100, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        const BestFigure& best = e.Record.Score;
        if (best.Set() && !best.Play.empty() && !platform_.RecordPlaysFolder().empty()) {
          const std::string path = platform_.RecordPlaysFolder() + "/" + best.Play;
          if (QFileInfo::exists(QString::fromStdString(path))) e.BestPlay = path;
        }
      }
      e.Open = n == 1 || e.Record.Reached;
      if (e.Record.Reached) furthest = n;
      if (const auto it = par.find(n); it != par.end()) e.Par = it->second;
      entries.push_back(std::move(e));
    }
    return entries;
  };
  StageSelectDialog dialog(series, shown, entriesOf, this);
  dialog.show();
  if (std::getenv("QUILLANE_STARTUP_LOG") != nullptr)
    std::fprintf(stderr, "stage select open in %lld ms\n", static_cast<long long>(opening.elapsed()));
  {
    FramePump::ModalScope modal(pump_);
    const int answer = dialog.exec();
    stageSelectFolder_ = dialog.ChosenSeries().Folder;
    if (answer != QDialog::Accepted) return;
  }
  const StageSelectDialog::Series& chosen = dialog.ChosenSeries();
  switch (dialog.Chosen()) {
    case StageSelectDialog::Choice::PlayAlone:
      shell_.PlayStageAlone(dialog.ChosenStage(), chosen.Folder, chosen.Last);
      break;
    case StageSelectDialog::Choice::StartGame:
      shell_.ContinueFrom(dialog.ChosenStage(), chosen.Folder, chosen.Last);
      break;
    case StageSelectDialog::Choice::WatchBest: shell_.WatchPlayFile(dialog.ChosenPlay()); break;
    case StageSelectDialog::Choice::None: break;
  }
  pump_.Kick();
}

}  // namespace quillane
