// Builds a sample screen with the shared UI functions in the headless host, prints its text
// dump and draws it to a PNG file: a message box over a standard window.
//
//   qmuidemo [out.png]     (default: uidemo.png beside the program, in build/)
#include <cstdio>
#include <filesystem>
#include <string>

#include "headless/headless_host.h"
#include "headless/render.h"
#include "runtime/logic.h"

namespace {

void build(qm::Logic& L) {
  qm::Ui& ui = L.ui;
  qm::Host& h = L.host;
  // The item model tells qualities; this sample shows one of each.
  ui.neighbours.getStaticDataQuality = [](std::int64_t id) -> std::optional<int> {
    switch (id) {
      case 30001:
        return 1;
      case 31000:
        return 2;
      case 31231:
        return 3;
      case 31232:
        return 4;
      case 38053:
        return 5;
      case 39999:
        return 6;
      default:
        return std::nullopt;
    }
  };

  qm::UiPair win = ui.ShowPublicSceneBigBox();
  h.CQMAddSpriteToInterFaceLayer(win.first);
  int root = win.first;
  ui._uiCreateQMLabelTTF(root, L.NSLocalizedString("背包", "uidemo"), "", 30, qm::RGBColorYellow,
                         512, 700, 0.5, 0.5, true);
  ui._creatUi_Button("button/btnclose_00%d.png", "", root, "QMUiDemoClose", 1, 1, 990, 740, 5, 2);
  const std::int64_t items[] = {30001, 31000, 31231, 31232, 38053, 39999};
  double x = 160;
  for (std::int64_t id : items) {
    int cell = ui._creatUi_Button("public_iconbox.png", ui.getResourcesIcon(id), root,
                                  "QMUiDemoItem", 0.5, 0.5, x, 560);
    ui.QMDrawItemQualityBox(id, cell);
    ui._uiCreateQMLabelTTF(root, ui.getResourcesName(id), "", 18, ui.QMGetItemQualityColor(id), x,
                           505, 0.5, 1);
    x += 140;
  }
  ui.ShowProgressBarWith3Part("public_scheduleBar.png", 512, 420, 0.5, 0.5, 600, 8, 16, 8, root,
                              0.65);
  ui._uiCreateQMLabelTTF(root, L.NSLocalizedString("经验 650/1000", "uidemo"), "", 18,
                         qm::RGBColorWhite, 512, 390, 0.5, 0.5);
  ui._uiCreateTimerLabelTTF(3600, "", 20, qm::RGBColorGreen, 2, true, 512, 340, 0.5, 0.5, root);
  ui._uiCreateQMLabelTTFWithRect(root, ui.QMGetRandomHelpText(), "", 18, 700, 0, 1, 1,
                                 qm::RGBColorGray, 512, 200, 0.5, 0.5);

  ui.QMMsgBoxCreateWithString(L.NSLocalizedString("确定要花费10灵钻刷新悬赏任务吗？", "uidemo"),
                              qm::kBoxQuestion, "QMUiDemoAnswer");
  ui.QMMsgTextCreateWithString(L.NSLocalizedString("成功购买体力", "uidemo"), qm::kToastNotice);
}

}  // namespace

int main(int argc, char** argv) {
  // Beside the program by default, so that a run from the repository's root leaves it clean.
  std::string out =
      argc > 1 ? argv[1] : (std::filesystem::path(argv[0]).parent_path() / "uidemo.png").string();
  qm::headless::HeadlessHost hh;
  auto& sizes = hh.screen.picture_sizes;
  sizes["public_iconbox.png"] = {92, 92};
  sizes["public_decorate_2.png"] = {300, 60};
  sizes["public_decorate_3.png"] = {90, 90};
  sizes["button/btnclose_00%d.png"] = {60, 60};
  sizes["public_scheduleBar.png"] = {32, 24};
  qm::Logic L(hh.host);
  hh.attach(&L);
  L.ui.init();
  build(L);
  std::fputs(hh.screen.dump().c_str(), stdout);
  std::string error;
  if (!qm::headless::write_png(hh.screen, out, 0, &error)) {
    std::fprintf(stderr, "cannot write %s: %s\n", out.c_str(), error.c_str());
    return 1;
  }
  std::fprintf(stderr, "wrote %s\n", out.c_str());
  return 0;
}
