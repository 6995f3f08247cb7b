// The Add edit's completions look through the folder on a thread of their
// own: the dialog answers while a slow disk is read, and the maps are
// offered when the look is done.
#include "ui/main/MapNameCompleter.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QVBoxLayout>
#include <atomic>
#include <future>

using yirl::FoundMap;

namespace {

// A search that waits for the test to let it go, as a slow disk would.
class HeldSearch {
 public:
  explicit HeldSearch(std::vector<std::vector<FoundMap>> answers) : answers_(std::move(answers)) {
    for (size_t i = 0; i < answers_.size(); ++i) gates_.emplace_back();
    for (auto& gate : gates_) opened_.push_back(gate.get_future().share());
  }
  MapNameCompleter::Search function() {
    return [this](const MapNameCompleter::Query& query) {
      const int call = calls_++;
      offTheInterfaceThread_ = offTheInterfaceThread_ && QThread::currentThread() != qApp->thread();
      lastFolder_ = query.q2Folder;
      opened_.at(call).wait();
      return answers_.at(call);
    };
  }
  void release(int call) { gates_.at(call).set_value(); }
  int calls() const { return calls_; }
  bool offTheInterfaceThread() const { return offTheInterfaceThread_; }
  // Read once the look is done.
  const std::string& lastFolder() const { return lastFolder_; }

 private:
  std::vector<std::vector<FoundMap>> answers_;
  std::vector<std::promise<void>> gates_;
  std::vector<std::shared_future<void>> opened_;
  std::atomic<int> calls_{0};
  std::atomic<bool> offTheInterfaceThread_{true};
  std::string lastFolder_;
};

}  // namespace

TEST(MapNameCompleter, looksOffTheInterfaceThreadAndOffersWhatTheLatestLookFound) {
  HeldSearch search({{{"fortress", true}}, {{"flagrun", true}, {"fragpit", false}}});
  QDialog window;
  auto* edit = new QLineEdit(&window);
  auto* button = new QPushButton(QStringLiteral("Add"), &window);
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(edit);
  layout->addWidget(button);
  QString folder = QStringLiteral("/games/q2");
  auto* completer = new MapNameCompleter(
      *edit,
      [&] {
        return MapNameCompleter::Query{folder.toStdString(), {}};
      },
      search.function());
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }));

  QTest::mouseClick(edit, Qt::LeftButton);
  ASSERT_TRUE(edit->hasFocus());
  EXPECT_TRUE(completer->searching());
  // The dialog takes keys while the disk is read; nothing is known yet.
  QTest::keyClicks(edit, "f");
  EXPECT_EQ(edit->text(), "f");
  EXPECT_EQ(completer->foundMap("fortress"), std::nullopt);

  // The folder changes during the look: what it finds is not offered, the
  // next look starts when it is done.
  folder = QStringLiteral("/games/other");
  completer->invalidate();
  search.release(0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return search.calls() == 2; }));
  EXPECT_TRUE(completer->searching());
  EXPECT_EQ(completer->foundMap("fortress"), std::nullopt);
  search.release(1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !completer->searching(); }));

  EXPECT_TRUE(search.offTheInterfaceThread());
  EXPECT_EQ(search.lastFolder(), "/games/other");
  EXPECT_EQ(completer->foundMap("FLAGRUN"), (FoundMap{"flagrun", true}));
  EXPECT_EQ(completer->foundMap("fortress"), std::nullopt);
  // What was typed meanwhile is completed now.
  QAbstractItemView* popup = edit->completer()->popup();
  ASSERT_TRUE(popup->isVisible());
  EXPECT_EQ(popup->model()->rowCount(), 2);
}
