// The stage editor's tools (Qt Test, offscreen): lines, rectangles, fills, the
// eraser and regions as plain operations on a record with hand-worked cases; in
// the window each use of a tool is one undo step whose stage saves and opens
// again to the byte; regions go through the clipboard as text between stages;
// the palette finds panels and keeps the last used; recent files are kept and
// dropped files open; a scripted maker builds stage 5 again with the tools.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <QTreeWidget>
#include <QUrl>
#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "EditorFixture.h"
#include "EditorWindow.h"
#include "FieldCanvas.h"
#include "Palette.h"
#include "QtPictures.h"
#include "StageEdits.h"
#include "Tools.h"
#include "field/PanelCodes.h"
#include "replay/Cp932.h"
#include "ui/FieldDraw.h"

using namespace quillane;
using namespace quillane::editor;
using namespace quillane::editor::testing;

namespace {

std::set<std::pair<int, int>> AsSet(const std::vector<Cell>& cells) {
  std::set<std::pair<int, int>> out;
  for (const Cell c : cells) out.insert({c.X, c.Y});
  return out;
}

}  // namespace

class ToolsTest : public QObject {
  Q_OBJECT

 private slots:
  void linesAndRectangles_data();
  void linesAndRectangles();
  void floodFillKeepsToItsPanel();
  void eraserClearsPanelsAndEnemies();
  void regionsCopyPasteAndClip();
  void regionsMirrorAndTurn();
  void regionTextRoundTripsAndRefusesWhatIsNot_data();
  void regionTextRoundTripsAndRefusesWhatIsNot();
  void eachToolIsOneUndoStepAndRoundTripsThroughSave_data();
  void eachToolIsOneUndoStepAndRoundTripsThroughSave();
  void regionsPassBetweenStagesAsText();
  void paletteFindsPanelsAndKeepsTheLastUsed();
  void paletteIconsShowThePanelsAndTheEnemies();
  void recentFilesAreKeptAndDroppedFilesOpen();
  void cellReadoutAndGridAndKeys();
  void theMouseDrawsOnTheCanvas();
  void scriptedMakerBuildsStageFiveWithTheTools();
};

void ToolsTest::linesAndRectangles_data() {
  QTest::addColumn<int>("shape");  // 0 line, 1 outline, 2 filled
  QTest::addColumn<QPoint>("from");
  QTest::addColumn<QPoint>("to");
  QTest::addColumn<QString>("want");  // "x,y x,y ..." in any order
  QTest::newRow("a single cell") << 0 << QPoint(3, 3) << QPoint(3, 3) << "3,3";
  QTest::newRow("a row") << 0 << QPoint(2, 5) << QPoint(6, 5) << "2,5 3,5 4,5 5,5 6,5";
  QTest::newRow("a column upwards") << 0 << QPoint(4, 9) << QPoint(4, 7) << "4,9 4,8 4,7";
  QTest::newRow("a shallow slope") << 0 << QPoint(1, 1) << QPoint(4, 2) << "1,1 2,1 3,2 4,2";
  QTest::newRow("a diagonal") << 0 << QPoint(5, 5) << QPoint(2, 2) << "5,5 4,4 3,3 2,2";
  QTest::newRow("an outline") << 1 << QPoint(2, 2) << QPoint(4, 4) << "2,2 3,2 4,2 2,3 4,3 2,4 3,4 4,4";
  QTest::newRow("an outline one cell wide") << 1 << QPoint(7, 3) << QPoint(7, 5) << "7,3 7,4 7,5";
  QTest::newRow("a filled rectangle, corners swapped") << 2 << QPoint(3, 2) << QPoint(2, 1) << "2,1 3,1 2,2 3,2";
}

void ToolsTest::linesAndRectangles() {
  QFETCH(int, shape);
  QFETCH(QPoint, from);
  QFETCH(QPoint, to);
  QFETCH(QString, want);
  const Cell a{from.x(), from.y()}, b{to.x(), to.y()};
  const std::vector<Cell> cells = shape == 0 ? LineCells(a, b) : RectangleCells(a, b, shape == 2);
  std::set<std::pair<int, int>> expected;
  for (const QString& xy : want.split(QLatin1Char(' ')))
    expected.insert({xy.section(QLatin1Char(','), 0, 0).toInt(), xy.section(QLatin1Char(','), 1, 1).toInt()});
  QCOMPARE(AsSet(cells), expected);
  QCOMPARE(cells.size(), expected.size());  // no cell twice
  if (shape == 0) {
    QCOMPARE(cells.front(), a);  // a line runs from its start to its end
    QCOMPARE(cells.back(), b);
  }
}

void ToolsTest::floodFillKeepsToItsPanel() {
  using namespace panel;
  TStageData s;
  // A grey ring round (3..7, 3..6): inside and outside are both cyan glass.
  for (const Cell c : RectangleCells({3, 3}, {7, 6}, false)) MapSet(s.Map, c.X, c.Y, kGreyPlain);
  const std::vector<Cell> inside = FloodCells(s, {5, 4});
  QCOMPARE(AsSet(inside), AsSet(RectangleCells({4, 4}, {6, 5}, true)));
  QCOMPARE(FloodCells(s, {1, 1}).size(), std::size_t{110 - 14 - 6});  // outside: all but the ring and its inside
  QCOMPARE(FloodCells(s, {3, 3}).size(), std::size_t{14});            // the ring itself
  QVERIFY(FloodCells(s, {0, 0}).empty());                             // the border ring is no cell to fill
  QVERIFY(PaintCells(s, inside, kGoal));
  QVERIFY(!PaintCells(s, inside, kGoal));  // painted again: nothing changes
  QCOMPARE(MapGet(s.Map, 5, 4), kGoal);
  QCOMPARE(MapGet(s.Map, 3, 3), kGreyPlain);
}

void ToolsTest::eraserClearsPanelsAndEnemies() {
  using namespace panel;
  TStageData s;
  MapSet(s.Map, 2, 2, kSwan);
  MapSet(s.Map, 3, 2, kGoal);
  QCOMPARE(AddEnemy(s, 1, 2, 2), 0);
  QCOMPARE(AddEnemy(s, 3, 9, 9), 1);
  QVERIFY(EraseCells(s, {{2, 2}, {3, 2}}));
  QCOMPARE(MapGet(s.Map, 2, 2), kCyanGlass);
  QCOMPARE(MapGet(s.Map, 3, 2), kCyanGlass);
  QCOMPARE(int(s.EnemyCount), 1);
  QCOMPARE(int(s.EnemyStarts[0].Kind), 3);  // the other enemy moved up a slot
  QVERIFY(!EraseCells(s, {{2, 2}}));
}

void ToolsTest::regionsCopyPasteAndClip() {
  using namespace panel;
  QFile f(ShippedStage(12));
  QVERIFY(f.open(QIODevice::ReadOnly));
  const TStageData twelve = StageOf(f.readAll());  // a green enemy at (10, 2)
  const Region r = CopyRegion(twelve, CellRect::Between({9, 1}, {11, 3}));
  QCOMPARE(r.Width, 3);
  QCOMPARE(r.Height, 3);
  QCOMPARE(r.At(1, 1), MapGet(twelve.Map, 10, 2));
  QCOMPARE(r.Enemies.size(), std::size_t{1});
  QCOMPARE(int(r.Enemies[0].Column), 1);
  QCOMPARE(int(r.Enemies[0].Row), 1);
  // Laid down elsewhere: panels and the enemy go with it, the enemy that stood there gives way.
  TStageData s;
  AddEnemy(s, 3, 2, 6);
  QCOMPARE(PasteRegion(s, r, 1, 5), 0);
  QCOMPARE(MapGet(s.Map, 2, 6), MapGet(twelve.Map, 10, 2));
  QCOMPARE(int(s.EnemyCount), 1);
  QCOMPARE(int(s.EnemyStarts[0].Kind), 1);
  QCOMPARE(int(s.EnemyStarts[0].Column), 1);
  QCOMPARE(int(s.EnemyStarts[0].Row), 5);
  // At the corner it is cut off; its enemy falls off the field and is counted.
  TStageData corner;
  QCOMPARE(PasteRegion(corner, r, 11, 10), 1);
  QCOMPARE(MapGet(corner.Map, 11, 10), r.At(0, 0));
  QCOMPARE(MapGet(corner.Map, 12, 11), TStageData().Map[12 * 12 + 11]);  // the border ring untouched
  QCOMPARE(int(corner.EnemyCount), 0);
  // Ten enemies already elsewhere: a pasted enemy finds no room.
  TStageData full;
  for (int i = 0; i < 10; ++i) AddEnemy(full, 2, 1 + i, 10);
  QCOMPARE(PasteRegion(full, r, 1, 1), 1);
  QCOMPARE(int(full.EnemyCount), 10);
}

void ToolsTest::regionsMirrorAndTurn() {
  using namespace panel;
  Region r;
  r.Width = 2;
  r.Height = 1;
  r.Codes = {static_cast<std::uint8_t>(kCyanArrow + kRight), static_cast<std::uint8_t>(kRedArrow + kUp)};
  r.Enemies = {{2, 1, 0}};
  const Region cw = TurnedRegion(r, true);
  QCOMPARE(cw.Width, 1);
  QCOMPARE(cw.Height, 2);
  QCOMPARE(int(cw.At(0, 0)), int(kCyanArrow + kDown));  // right turns to down
  QCOMPARE(int(cw.At(0, 1)), int(kRedArrow + kRight));  // up turns to right; red stays red
  QCOMPARE(int(cw.Enemies[0].Column), 0);
  QCOMPARE(int(cw.Enemies[0].Row), 1);
  const Region ccw = TurnedRegion(r, false);
  QCOMPARE(int(ccw.At(0, 0)), int(kRedArrow + kLeft));
  QCOMPARE(int(ccw.At(0, 1)), int(kCyanArrow + kUp));
  QVERIFY(TurnedRegion(cw, false) == r);
  // Every shipped field: four quarter turns and two mirrors give it back.
  for (int n = 1; n <= kLastStage; ++n) {
    QFile f(ShippedStage(n));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const TStageData s = StageOf(f.readAll());
    const Region whole = CopyRegion(s, CellRect::Between({1, 1}, {11, 10}));
    Region turned = whole;
    for (int i = 0; i < 4; ++i) turned = TurnedRegion(turned, true);
    QVERIFY(turned == whole);
    QVERIFY(MirroredRegion(MirroredRegion(whole, Mirror::TopBottom), Mirror::TopBottom) == whole);
    // Mirroring the whole field as a region is the field's own mirror.
    TStageData mirrored = s;
    PasteRegion(mirrored, MirroredRegion(whole, Mirror::LeftRight), 1, 1);
    QCOMPARE(Bytes(mirrored), Bytes(Mirrored(s, Mirror::LeftRight)));
  }
}

void ToolsTest::regionTextRoundTripsAndRefusesWhatIsNot_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("error");  // "" when it is a region
  QTest::newRow("two rows") << "GG ..\n^c 200\n" << "";
  QTest::newRow("with an enemy") << ".. ..\nenemy: red 2 1\n" << "";
  QTest::newRow("ragged rows") << ".. ..\n..\n" << "line 2";
  QTest::newRow("no panel") << ".. zz\n" << "\"zz\"";
  QTest::newRow("twelve cells") << QString(".. ").repeated(12) << "11 cells";
  QTest::newRow("an enemy outside") << ".. ..\nenemy: green 3 1\n" << "inside";
  QTest::newRow("an unknown kind") << "..\nenemy: blue 1 1\n" << "blue";
  QTest::newRow("nothing") << "\n\n" << "no rows";
}

void ToolsTest::regionTextRoundTripsAndRefusesWhatIsNot() {
  QFETCH(QString, text);
  QFETCH(QString, error);
  std::string why;
  const std::optional<Region> region = RegionFromText(text.toStdString(), why);
  QCOMPARE(region.has_value(), error.isEmpty());
  if (!region) {
    QVERIFY2(QString::fromStdString(why).contains(error), why.c_str());
    return;
  }
  std::string again;
  QVERIFY(RegionFromText(RegionAsText(*region), again) == region);
}

void ToolsTest::eachToolIsOneUndoStepAndRoundTripsThroughSave_data() {
  QTest::addColumn<int>("tool");
  QTest::newRow("pencil stroke") << 0;
  QTest::newRow("line") << 1;
  QTest::newRow("rectangle") << 2;
  QTest::newRow("filled rectangle") << 3;
  QTest::newRow("fill") << 4;
  QTest::newRow("eraser stroke over an enemy") << 5;
  QTest::newRow("cut a region") << 6;
  QTest::newRow("paste a region") << 7;
  QTest::newRow("mirror a region") << 8;
  QTest::newRow("turn a region") << 9;
  QTest::newRow("half turn of a region") << 10;
}

void ToolsTest::eachToolIsOneUndoStepAndRoundTripsThroughSave() {
  QFETCH(int, tool);
  using namespace panel;
  using Tool = EditorWindow::Tool;
  Editor e;
  QVERIFY(e->OpenFile(ShippedStage(12)));  // a green enemy at (10, 2)
  const TStageData before = e->Record();
  TStageData want = before;
  const int steps = e->Undo().count();
  e->SelectCode(kRedArrow + kLeft);
  const CellRect region = CellRect::Between({8, 1}, {11, 3});
  switch (tool) {
    case 0:
      e->SetTool(Tool::Pencil);
      e.Stroke({{2, 2}, {5, 2}, {5, 4}});  // a quick drag: the cells between are painted too
      PaintCells(want, LineCells({2, 2}, {5, 2}), kRedArrow + kLeft);
      PaintCells(want, LineCells({5, 2}, {5, 4}), kRedArrow + kLeft);
      break;
    case 1:
      e->SetTool(Tool::Line);
      e.Stroke({{1, 1}, {3, 4}, {7, 3}});  // only where the drag ends counts
      PaintCells(want, LineCells({1, 1}, {7, 3}), kRedArrow + kLeft);
      break;
    case 2:
      e->SetTool(Tool::Rectangle);
      e.Stroke({{3, 3}, {8, 8}});
      PaintCells(want, RectangleCells({3, 3}, {8, 8}, false), kRedArrow + kLeft);
      break;
    case 3:
      e->SetTool(Tool::FilledRectangle);
      e.Stroke({{8, 8}, {9, 9}, {6, 7}});
      PaintCells(want, RectangleCells({8, 8}, {6, 7}, true), kRedArrow + kLeft);
      break;
    case 4:
      e->SetTool(Tool::Fill);
      e.Stroke({{6, 5}});
      PaintCells(want, FloodCells(before, {6, 5}), kRedArrow + kLeft);
      QVERIFY(FloodCells(before, {6, 5}).size() > 3);
      break;
    case 5:
      e->SetTool(Tool::Eraser);
      e.Stroke({{8, 2}, {11, 2}});
      EraseCells(want, LineCells({8, 2}, {11, 2}));
      QCOMPARE(int(want.EnemyCount), 0);
      break;
    case 6:
      e->Select(region);
      QVERIFY(e->CutSelection());
      EraseCells(want, RectangleCells({8, 1}, {11, 3}, true));
      break;
    case 7: {
      const Region r = CopyRegion(before, region);
      e->Select(CellRect::Between({2, 6}, {2, 6}));
      QVERIFY(e->PasteRegionText(QString::fromStdString(RegionAsText(r))));
      PasteRegion(want, r, 2, 6);
      QCOMPARE(e->Selection(), CellRect::Between({2, 6}, {5, 8}));  // the pasted region is selected
      break;
    }
    case 8:
      e->Select(region);
      e.Action(QStringLiteral("左右反転(&M)"))->trigger();
      EraseCells(want, RectangleCells({8, 1}, {11, 3}, true));
      PasteRegion(want, MirroredRegion(CopyRegion(before, region), Mirror::LeftRight), 8, 1);
      break;
    case 9:
      e->Select(region);
      QVERIFY(e->TurnSelection(true));
      EraseCells(want, RectangleCells({8, 1}, {11, 3}, true));
      PasteRegion(want, TurnedRegion(CopyRegion(before, region), true), 8, 1);
      break;
    case 10:
      e->Select(region);
      e.Action(QStringLiteral("180度回転(&R)"))->trigger();
      EraseCells(want, RectangleCells({8, 1}, {11, 3}, true));
      PasteRegion(want, MirroredRegion(MirroredRegion(CopyRegion(before, region), Mirror::LeftRight), Mirror::TopBottom),
                  8, 1);
      break;
  }
  QVERIFY(Bytes(want) != Bytes(before));
  QCOMPARE(Bytes(e->Record()), Bytes(want));
  QCOMPARE(e->Undo().count(), steps + 1);
  e->Undo().undo();
  QCOMPARE(Bytes(e->Record()), Bytes(before));
  e->Undo().redo();
  QCOMPARE(Bytes(e->Record()), Bytes(want));
  const QString path = e.Path("tool.qst");
  QVERIFY(e->SaveTo(path));
  QCOMPARE(ReadAll(path), Bytes(want));
  Editor again;
  QVERIFY(again->OpenFile(path));
  QCOMPARE(Bytes(again->Record()), Bytes(want));
}

void ToolsTest::regionsPassBetweenStagesAsText() {
  Editor e;
  QVERIFY(e->OpenFile(ShippedStage(5)));
  const TStageData five = e->Record();
  e->Select(CellRect::Between({7, 3}, {9, 5}));  // with the yellow enemy at (8, 4)
  const QString text = e->CopySelection();
  QVERIFY(text.contains(QStringLiteral("enemy: yellow 2 2")));
  QCOMPARE(QGuiApplication::clipboard()->text(), text);
  // Into another stage, at the selected cell.
  QVERIFY(e->OpenFile(ShippedStage(1)));
  e->Select(CellRect::Between({1, 8}, {1, 8}));
  QVERIFY(e->PasteRegionText(QGuiApplication::clipboard()->text()));
  for (int dx = 0; dx < 3; ++dx)
    for (int dy = 0; dy < 3; ++dy) QCOMPARE(MapGet(e->Record().Map, 1 + dx, 8 + dy), MapGet(five.Map, 7 + dx, 3 + dy));
  QCOMPARE(EnemyAt(e->Record(), 2, 9) >= 0, true);
  // A text that is no region is refused with its line and changes nothing.
  const QByteArray kept = Bytes(e->Record());
  QVERIFY(!e->PasteRegionText(QStringLiteral(".. ..\n.. qq\n")));
  QVERIFY2(e->LastRefusal().contains(QStringLiteral("line 2")), qPrintable(e->LastRefusal()));
  QCOMPARE(Bytes(e->Record()), kept);
  // The text of a whole stage pastes as the stage.
  QVERIFY(e->PasteRegionText(QString::fromStdString(StageAsText(five))));
  QCOMPARE(Bytes(e->Record()), Bytes(five));
}

void ToolsTest::paletteFindsPanelsAndKeepsTheLastUsed() {
  using namespace panel;
  Editor e;
  auto* palette = e->findChild<Palette*>();
  QVERIFY(palette);
  const std::size_t all = palette->Shown().size();
  QCOMPARE(all, std::size_t{74});  // the placeable panels and three enemies
  // The search field's clear button comes with the first text typed, or once
  // the palette is on screen, whichever is first.
  auto* field = palette->findChild<QLineEdit*>(QStringLiteral("PaletteSearch"));
  QVERIFY(field);
  QVERIFY(!field->isClearButtonEnabled());
  QTest::keyClicks(field, QStringLiteral("G"));
  QVERIFY(field->isClearButtonEnabled());
  field->clear();
  {
    Editor shown;
    auto* other = shown->findChild<QLineEdit*>(QStringLiteral("PaletteSearch"));
    QVERIFY(!other->isClearButtonEnabled());
    shown->show();
    QTRY_VERIFY(other->isClearButtonEnabled());
    QVERIFY(other->text().isEmpty());
  }
  const std::pair<QString, std::vector<int>> searches[] = {
      {QStringLiteral("白鳥"), {kSwan}},   // by name
      {QStringLiteral("GG"), {kGoal}},    // by the designers' token
      {QStringLiteral("59"), {kReverseCyan}},  // by code
      {QStringLiteral("swan"), {kSwan}},  // by the English name
      {QStringLiteral("穴"), {kBluePit, kBluePitShaded, kGreenPit, kGreenPitShaded, kRedPit, kRedPitShaded}},  // a section
  };
  for (const auto& [text, codes] : searches) {
    palette->Search(text);
    QCOMPARE(palette->Shown(), codes);
  }
  palette->Search(QString());
  QCOMPARE(palette->Shown().size(), all);
  // The first entries are the floors, as in the help page's table.
  QCOMPARE(palette->Shown().front(), int(kCyanGlass));
  QVERIFY(Palette::Description(kRedArrow).contains(QStringLiteral("左回り")));
  // Used panels come first in the row of the last used, each once.
  e->NewStage();
  for (const int code : {int(kGoal), int(kSwan), -2, int(kGoal)}) {
    e->SelectCode(code);
    e.Stroke({{3, 3}});
    e->Undo().undo();
  }
  QCOMPARE(palette->Recent(), (std::vector<int>{kGoal, -2, kSwan}));
}

// Each entry of the palette shows its panel as the panel sheet has it, or the
// enemy's first frame; its size is known before its picture is made.
void ToolsTest::paletteIconsShowThePanelsAndTheEnemies() {
  Editor e;
  auto* tree = e->findChild<QTreeWidget*>(QStringLiteral("Palette"));
  QVERIFY(tree);
  ResourcePictures pictures;
  Bitmap sheet;
  QVERIFY(pictures.LoadPicture("y11", sheet));
  int checked = 0;
  for (int g = 0; g < tree->topLevelItemCount(); ++g)
    for (int i = 0; i < tree->topLevelItem(g)->childCount(); ++i) {
      const QTreeWidgetItem* item = tree->topLevelItem(g)->child(i);
      const int code = item->data(0, Qt::UserRole).toInt();
      const QIcon icon = item->icon(0);
      QCOMPARE(icon.actualSize(QSize(64, 64)), QSize(32, 32));
      QCOMPARE(icon.actualSize(QSize(16, 16)), QSize(16, 16));
      Bitmap want(32, 32);
      if (code < 0) {
        Bitmap strip;
        QVERIFY(pictures.LoadPicture("moe" + std::to_string(-code), strip));
        CopyRect(want, 0, 0, strip, 0, 0, 32, 32);
      } else {
        const TRect tile = TileRect(code);
        CopyRect(want, 0, 0, sheet, tile.Left, tile.Top, 32, 32);
      }
      const QImage shown = icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_RGB32);
      QCOMPARE(shown.size(), QSize(32, 32));
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
          if ((0xFF000000u | shown.pixel(x, y)) != want.At(x, y))
            QFAIL(qPrintable(QStringLiteral("code %1, pixel (%2, %3)").arg(code).arg(x).arg(y)));
      ++checked;
    }
  QCOMPARE(checked, 74);
}

void ToolsTest::recentFilesAreKeptAndDroppedFilesOpen() {
  Editor e;
  QVERIFY(e->OpenFile(ShippedStage(3)));
  QVERIFY(e->OpenFile(ShippedStage(4)));
  QVERIFY(e->SaveTo(e.Path("mine.qst")));
  QCOMPARE(e->RecentFiles(), (QStringList{e.Path("mine.qst"), ShippedStage(4), ShippedStage(3)}));
  // Kept for the next time the editor starts.
  e.Make();
  QCOMPARE(e->RecentFiles().size(), 3);
  auto* menu = e->findChild<QMenu*>(QStringLiteral("RecentFiles"));
  QVERIFY(menu);
  QCOMPARE(menu->actions().size(), 3);
  menu->actions().at(2)->trigger();
  QCOMPARE(Bytes(e->Record()), ReadAll(ShippedStage(3)));
  // A stage file dropped on the window opens; other files are not taken.
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(ShippedStage(7))});
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(e.window.get(), &enter);
  QVERIFY(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(e.window.get(), &drop);
  QTRY_COMPARE(Bytes(e->Record()), ReadAll(ShippedStage(7)));
  QMimeData other;
  other.setUrls({QUrl::fromLocalFile(e.Path("notes.txt"))});
  QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &other, Qt::LeftButton, Qt::NoModifier);
  refused.setAccepted(false);
  QApplication::sendEvent(e.window.get(), &refused);
  QVERIFY(!refused.isAccepted());
}

void ToolsTest::cellReadoutAndGridAndKeys() {
  using namespace panel;
  Editor e;
  QVERIFY(e->OpenFile(ShippedStage(5)));
  // The cell under the mouse, counted as the checks count: column, then row, from 1.
  QTest::mouseMove(e->Canvas(), QPoint(32 * 7 + 5, 32 * 3 + 5));
  auto* readout = e->findChild<QLabel*>(QStringLiteral("CellReadout"));
  QVERIFY(readout);
  QTRY_VERIFY2(readout->text().startsWith(QStringLiteral("(8, 4) ")), qPrintable(readout->text()));
  QVERIFY(readout->text().contains(Palette::ShortName(-2)));  // the yellow enemy stands there
  // The grid with its numbers can be hidden.
  const QImage withGrid = e->Canvas()->grab().toImage();
  e->SetGrid(false);
  QVERIFY(e->Canvas()->grab().toImage() != withGrid);
  QVERIFY(!e.Action(QStringLiteral("グリッドと座標(&G)"))->isChecked());
  // Save As has its key.
  QCOMPARE(e.Action(QStringLiteral("名前を付けて保存(&A)..."))->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
  // Ctrl and the wheel zoom, as far as the screen allows; only fitting zooms are offered.
  const int most = e->MaxZoom();
  QWheelEvent wheel(QPointF(50, 50), e->Canvas()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(e->Canvas(), &wheel);
  QCOMPARE(e->Canvas()->Zoom(), std::min(2, most));
  int offered = 0;
  for (QAction* a : e->findChildren<QAction*>())
    if (a->text().contains(QStringLiteral("倍(&"))) offered += a->isVisible() ? 1 : 0;
  QCOMPARE(offered, most);
}

// The mouse on the field: a line drawn with a press, a drag and a release, shown
// while it is drawn and painted as one step; the right button picks a panel up.
void ToolsTest::theMouseDrawsOnTheCanvas() {
  using namespace panel;
  Editor e;
  e->NewStage();
  e->SelectCode(kGreyArrow + kRight);
  e->SetTool(EditorWindow::Tool::Line);
  const auto at = [](int x, int y) { return QPoint(32 * (x - 1) + 16, 32 * (y - 1) + 16); };
  const QImage before = e->Canvas()->grab().toImage();
  QTest::mousePress(e->Canvas(), Qt::LeftButton, {}, at(2, 3));
  QTest::mouseMove(e->Canvas(), at(4, 3));
  QTest::mouseMove(e->Canvas(), at(7, 3));
  QCOMPARE(e->Record().Map, TStageData().Map);        // nothing painted while the line is drawn
  QVERIFY(e->Canvas()->grab().toImage() != before);  // but it is shown
  QTest::mouseRelease(e->Canvas(), Qt::LeftButton, {}, at(7, 3));
  for (int x = 1; x <= 11; ++x)
    QCOMPARE(MapGet(e->Record().Map, x, 3), x >= 2 && x <= 7 ? Code(kGreyArrow + kRight) : kCyanGlass);
  QCOMPARE(e->Undo().count(), 1);
  e->SelectCode(kGoal);
  QTest::mouseClick(e->Canvas(), Qt::RightButton, {}, at(5, 3));
  QCOMPARE(e->SelectedCode(), int(kGreyArrow + kRight));
}

// A stage maker with a script builds stage 5 again from an empty field with the
// tools: for each panel, most cells first, straight lines over its cells and the
// cells later panels will paint anyway (a one-cell line is a dot); then the enemy,
// the texts and the time, Prove and Save. The stage saved is the shipped one to
// the byte; the steps and the seconds are reported (a measure, not a limit).
void ToolsTest::scriptedMakerBuildsStageFiveWithTheTools() {
  using namespace panel;
  QElapsedTimer clock;
  clock.start();
  Editor e;
  e.answer = false;  // the proof found is not watched
  const QByteArray bytes = ReadAll(ShippedStage(5));
  const TStageData want = StageOf(bytes);
  int steps = 0;
  e->NewStage();
  e->SetTool(EditorWindow::Tool::Line);
  steps += 2;
  // Panels by how many cells they take, most first; the blank field's glass needs no paint.
  std::map<int, std::vector<Cell>> cellsOf;
  for (int x = 1; x <= 11; ++x)
    for (int y = 1; y <= 10; ++y)
      if (MapGet(want.Map, x, y) != kCyanGlass) cellsOf[MapGet(want.Map, x, y)].push_back({x, y});
  std::vector<int> order;
  for (const auto& [code, cells] : cellsOf) order.push_back(code);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return cellsOf[a].size() > cellsOf[b].size(); });
  std::set<std::pair<int, int>> later;  // cells a panel still to come will paint
  for (const auto& [code, cells] : cellsOf)
    for (const Cell c : cells) later.insert({c.X, c.Y});
  int strokes = 0;
  for (const int code : order) {
    for (const Cell c : cellsOf[code]) later.erase({c.X, c.Y});
    std::set<std::pair<int, int>> todo = AsSet(cellsOf[code]);
    e->SelectCode(code);
    ++steps;
    while (!todo.empty()) {
      // The longest line through cells of this panel or of panels to come that
      // covers the most cells still to paint.
      std::vector<Cell> best;
      int bestGain = 0;
      for (const auto& [x, y] : todo)
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
          const auto free = [&](int cx, int cy) {
            return Paintable(cx, cy) && (todo.count({cx, cy}) || later.count({cx, cy}) ||
                                         MapGet(want.Map, cx, cy) == code);
          };
          int sx = x, sy = y, ex = x, ey = y;
          while (free(sx - dx, sy - dy)) sx -= dx, sy -= dy;
          while (free(ex + dx, ey + dy)) ex += dx, ey += dy;
          // Trim ends that only repaint cells of later panels.
          while ((sx != ex || sy != ey) && !todo.count({sx, sy})) sx += dx, sy += dy;
          while ((sx != ex || sy != ey) && !todo.count({ex, ey})) ex -= dx, ey -= dy;
          const std::vector<Cell> line = LineCells({sx, sy}, {ex, ey});
          int gain = 0;
          for (const Cell c : line) gain += todo.count({c.X, c.Y}) ? 1 : 0;
          if (gain > bestGain) bestGain = gain, best = line;
        }
      e.Stroke({best.front(), best.back()});
      for (const Cell c : best) todo.erase({c.X, c.Y});
      ++strokes;
      ++steps;
    }
  }
  for (int i = 0; i < want.ActiveEnemies(); ++i) {
    e->SelectCode(-want.EnemyStarts[i].Kind);
    e->PressCell(want.EnemyStarts[i].Column + 1, want.EnemyStarts[i].Row + 1, Qt::LeftButton);
    e->ReleaseCell();
    steps += 2;
  }
  QVERIFY(e->TypeDesigner(QString::fromStdString(Cp932ToUtf8(want.Designer.Text()))));
  QVERIFY(e->TypeComment(QString::fromStdString(Cp932ToUtf8(want.DesignerComment.Text()))));
  e->SetTimeLimit(want.TimeLimit);
  steps += 3;
  QCOMPARE(e->Record().Map, want.Map);
  e->Prove();
  ++steps;
  QVERIFY(e->WaitForProof(120000));
  QVERIFY(e->Proof());
  const QString out = e.Path("005.qst");
  QVERIFY(e->SaveTo(out));
  ++steps;
  QCOMPARE(ReadAll(out), bytes);
  qInfo("scripted maker with the tools: stage 5 from an empty field in %d steps (%d strokes), %.2f s", steps, strokes,
        static_cast<double>(clock.nsecsElapsed()) / 1e9);
}

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ToolsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_tools.moc"
