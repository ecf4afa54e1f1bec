#include "gui/qt/flat_look.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>

namespace tw {

namespace {

// A button's border and the top and bottom of its face.
struct ButtonLook {
  QColor border, top, bottom;
};

// Raised a little on hover, so that the flat buttons show which one the mouse
// is on; the fields in a thin frame that turns blue with the focus. One style
// for them all costs far less at start-up than a style sheet on each.
class FlatStyle : public QProxyStyle {
 public:
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (element == PE_PanelLineEdit || element == PE_FrameLineEdit || element == PE_Frame)
      DrawField(option, painter);
    else
      QProxyStyle::drawPrimitive(element, option, painter, widget);
  }

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (element != CE_PushButton || button == nullptr) {
      QProxyStyle::drawControl(element, option, painter, widget);
      return;
    }
    DrawButton(option, painter);
    // The label inside the border and a padding of five pixels; pressing does
    // not move it. No focus frame: the border shows the focus.
    QStyleOptionButton label = *button;
    label.rect = option->rect.adjusted(6, 1, -6, -1);
    label.state &= ~State_Sunken;
    if (!(option->state & State_Enabled)) label.palette.setColor(QPalette::ButtonText, QColor(0xa0, 0xa6, 0xac));
    QProxyStyle::drawControl(CE_PushButtonLabel, &label, painter, widget);
  }

  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    if (metric == PM_DefaultFrameWidth) return 1;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }

  // The text of a field inside its border and a padding of one pixel.
  QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override {
    if (element == SE_LineEditContents) return option->rect.adjusted(2, 1, -2, -1);
    return QProxyStyle::subElementRect(element, option, widget);
  }

 private:
  // Half of a rounded corner of radius 2.5 around `centre`, from its point
  // towards `along` to its middle (first) or from the middle to its point
  // towards `across`: the quarter circle's Bezier curve split in two, which
  // needs no sine or cosine.
  static QPainterPath HalfCorner(QPointF centre, QPointF along, QPointF across, bool first) {
    constexpr qreal kRadius = 2.5;
    constexpr qreal kKappa = 0.5522847498307936;  // a quarter circle's control arm
    const QPointF p0 = centre + kRadius * along, p1 = centre + kRadius * (along + kKappa * across);
    const QPointF p2 = centre + kRadius * (across + kKappa * along), p3 = centre + kRadius * across;
    const QPointF middle = (p0 + 3 * p1 + 3 * p2 + p3) / 8;
    QPainterPath half;
    if (first) {
      half.moveTo(p0);
      half.cubicTo((p0 + p1) / 2, (p0 + 2 * p1 + p2) / 4, middle);
    } else {
      half.moveTo(middle);
      half.cubicTo((p1 + 2 * p2 + p3) / 4, (p2 + p3) / 2, p3);
    }
    return half;
  }

  static void DrawButton(const QStyleOption* option, QPainter* painter) {
    ButtonLook look{QColor(0x8e, 0x9a, 0xa6), QColor(0xff, 0xff, 0xff), QColor(0xe1, 0xe6, 0xeb)};
    if (!(option->state & State_Enabled))
      look = {QColor(0xc4, 0xca, 0xd0), QColor(0xf1, 0xf3, 0xf5), QColor(0xf1, 0xf3, 0xf5)};
    else if (option->state & State_Sunken)
      look = {QColor(0x24, 0x5a, 0x8c), QColor(0xbc, 0xda, 0xf4), QColor(0xe3, 0xf0, 0xfb)};
    else if (option->state & State_MouseOver)
      look = {QColor(0x3c, 0x7f, 0xb1), QColor(0xf4, 0xfa, 0xff), QColor(0xc9, 0xe3, 0xf9)};
    else if (option->state & State_HasFocus)
      look.border = QColor(0x2f, 0x6f, 0xb5);
    const qreal w = option->rect.width(), h = option->rect.height();
    painter->save();
    painter->translate(option->rect.topLeft());
    painter->setRenderHint(QPainter::Antialiasing);
    // The face: a rounded outline through the middle of the border.
    QPainterPath face;
    face.moveTo(3, 0.5);
    face.lineTo(w - 3, 0.5);
    face.arcTo(w - 5.5, 0.5, 5, 5, 90, -90);
    face.lineTo(w - 0.5, h - 3);
    face.arcTo(w - 5.5, h - 5.5, 5, 5, 0, -90);
    face.lineTo(3, h - 0.5);
    face.arcTo(0.5, h - 6, 5, 5, 270, -90);
    face.lineTo(0.5, 3);
    face.arcTo(0.5, 0, 5, 5, 180, -90);
    face.closeSubpath();
    QLinearGradient fill(0, 0.5, 0, h - 0.5);
    fill.setColorAt(0, look.top);
    fill.setColorAt(1, look.bottom);
    painter->fillPath(face, fill);
    // The border: straight edges between the corners, then each corner as two arcs.
    painter->setPen(Qt::NoPen);
    painter->setBrush(look.border);
    painter->drawRect(QRectF(3, h - 1, w - 6, 1));
    painter->drawRect(QRectF(w - 1, 3, 1, h - 6));
    painter->drawRect(QRectF(0, 3, 1, h - 6));
    painter->drawRect(QRectF(3, 0, w - 6, 1));
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(look.border, 1, Qt::SolidLine, Qt::SquareCap));
    const QPointF up(0, -1), down(0, 1), left(-1, 0), right(1, 0);
    const QPointF topLeft(3, 3), topRight(w - 3, 3), bottomLeft(3, h - 3), bottomRight(w - 3, h - 3);
    painter->drawPath(HalfCorner(bottomLeft, down, left, true));
    painter->drawPath(HalfCorner(bottomRight, down, right, true));
    painter->drawPath(HalfCorner(topRight, up, right, false));
    painter->drawPath(HalfCorner(bottomRight, down, right, false));
    painter->drawPath(HalfCorner(topLeft, up, left, false));
    painter->drawPath(HalfCorner(bottomLeft, down, left, false));
    painter->drawPath(HalfCorner(topLeft, up, left, true));
    painter->drawPath(HalfCorner(topRight, up, right, true));
    painter->restore();
  }

  static void DrawField(const QStyleOption* option, QPainter* painter) {
    const bool focused = (option->state & State_HasFocus) != 0;
    painter->save();
    painter->fillRect(option->rect, Qt::white);
    painter->setPen(focused ? QColor(0x2f, 0x6f, 0xb5) : QColor(0x99, 0x99, 0x99));
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
  }
};

}  // namespace

void UseFlatLook(QWidget* widget) {
  static FlatStyle* const style = [] {
    auto* made = new FlatStyle;
    made->setParent(qApp);
    return made;
  }();
  widget->setStyle(style);
  // A field keeps its white ground when disabled.
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
  widget->setPalette(palette);
}

}  // namespace tw
