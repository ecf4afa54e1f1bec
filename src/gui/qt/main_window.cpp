#include "gui/qt/main_window.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTextDocument>
#include <QtMath>

#include "gui/qt/htmlabel.h"
#include "gui/qt/pictures.h"

namespace tw {

namespace {

// A control that stands beside the sentence naming it: where a wider face
// runs the sentence under it, it moves right.
void PlaceBeside(QWidget* control, const THtmLabel* text, const PageDef& page) {
  QTextDocument document;
  document.setDocumentMargin(0);
  document.setDefaultFont(text->font());
  document.setHtml(RichText(ParseMarkup(SentenceBeside(page))));
  control->move(LeftBeside(page, qCeil(document.idealWidth())), control->y());
}

}  // namespace

QtMainWindow::QtMainWindow(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(Q(kWindowCaption));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(kClientWidth, kClientHeight);
  setFont(FontOf(FontRole::Base));
  QPalette face = palette();
  face.setColor(QPalette::Window, face.color(QPalette::Button));
  setPalette(face);
  setAutoFillBackground(true);

  // The bar's buttons come first, so that the tab order runs About, Previous,
  // Next, Cancel, Finish and then the active page's controls.
  Build(this, kFrameControls);
  Widget("pnlHeading")->lower();

  pagScreens_ = new QStackedWidget(this);
  pagScreens_->setObjectName(QStringLiteral("pagScreens"));
  pagScreens_->setFrameShape(QFrame::NoFrame);
  pagScreens_->setGeometry(kPageArea.left, kPageArea.top, kPageArea.width, kPageArea.height);
  for (const PageDef& info : kPages) {
    auto* page = new QWidget(pagScreens_);
    page->setObjectName(Q(info.sheet));
    // Named as its heading, which a screen reader says as the focus enters it.
    page->setAccessibleName(Q(info.heading));
    QPalette background = page->palette();
    background.setColor(QPalette::Window, info.background == kDefaultColour ? background.color(QPalette::Base)
                                                                            : QColor::fromRgb(QRgb(info.background)));
    page->setPalette(background);
    page->setAutoFillBackground(true);
    pages_[static_cast<std::size_t>(info.page)] = page;
    pagScreens_->addWidget(page);
    BuildLater(page, info.controls);
  }
}

void QtMainWindow::setVisible(bool visible) {
  QWidget::setVisible(visible);
  // Not needed to put the window on the screen: the icon is drawn once the
  // window is there, before its first painting.
  if (visible && !iconSet_) {
    iconSet_ = true;
    setWindowIcon(art::WindowIcon());
  }
}

Page QtMainWindow::ActivePage() const { return static_cast<Page>(pagScreens_->currentIndex()); }

void QtMainWindow::ShowPage(Page page) {
  const PageDef& info = PageOf(page);
  if (!info.controls.empty()) {
    const bool first = !built_[static_cast<std::size_t>(page)];
    Built(info.controls.front().name);
    if (first && !info.beside.control.empty())
      PlaceBeside(Widget(info.beside.control), static_cast<THtmLabel*>(Widget(info.beside.text)), info);
    built_[static_cast<std::size_t>(page)] = true;
  }
  pagScreens_->setCurrentWidget(PageWidget(page));
}

void QtMainWindow::SetStatus(const std::string& text) {
  QWidget* status = Widget("lblStatus");
  static_cast<QLabel*>(status)->setText(QString::fromStdString(text));
  status->repaint();
}

void QtMainWindow::Close() { close(); }

}  // namespace tw
