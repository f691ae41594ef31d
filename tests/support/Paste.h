#pragma once

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>

namespace PlumoTest {

// The ways a paste reaches a text box in-process: "Ctrl+V", "Shift+Insert", "menu" (the
// context menu's Paste) and "drop". The middle button needs the X11 selection, which Qt's
// offscreen platform lacks: the end-to-end tests paste it under Xvfb.
inline const QStringList pasteWays{QStringLiteral("Ctrl+V"), QStringLiteral("Shift+Insert"),
                                   QStringLiteral("menu"), QStringLiteral("drop")};

// Pastes `text` into the focused `box` one of these ways; false when the way failed.
inline bool pasteInto(QWidget* box, const QString& way, const QString& text)
{
    auto* area = qobject_cast<QAbstractScrollArea*>(box);
    QWidget* surface = area ? area->viewport() : box;
    QApplication::clipboard()->setText(text);
    if (way == QLatin1String("Ctrl+V")) {
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        return true;
    }
    if (way == QLatin1String("Shift+Insert")) {
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        return true;
    }
    const QPoint point = surface->rect().center();
    if (way == QLatin1String("menu")) {
        QContextMenuEvent open(QContextMenuEvent::Mouse, point, surface->mapToGlobal(point));
        QApplication::sendEvent(surface, &open);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return false;
        auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
        if (paste)
            paste->trigger();
        menu->close();
        return paste != nullptr;
    }
    if (way == QLatin1String("drop")) {
        QMimeData data;
        data.setText(text);
        QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(surface, &enter);
        QDragMoveEvent move(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(surface, &move);
        QDropEvent drop(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(surface, &drop);
        return drop.isAccepted();
    }
    return false;
}

} // namespace PlumoTest
