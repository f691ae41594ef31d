#pragma once

#include <QObject>
#include <QString>

namespace Trelk {

// The calculator's tape as it is printed and saved, CR LF before each line. It is no control:
// what is not on the panel is nothing a screen reader finds, and the tape display shows it.
class TapeStore : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    QString text() const { return m_text; }
    // Tells textChanged when the text is another.
    void setText(const QString& text);
    void clear() { setText(QString()); }

signals:
    void textChanged(const QString& text);

private:
    QString m_text;
};

} // namespace Trelk
