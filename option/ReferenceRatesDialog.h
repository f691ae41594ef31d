#pragma once

#include "common/MessageText.h"
#include "rates/ReferenceRates.h"
#include "widgets/PageLifecycle.h"

#include <QDialog>
#include <QString>
#include <QUrl>
#include <array>
#include <optional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace Trelk {

class RateDownload;

// Brings reference rates towards the rate grid: from a file the user opens or from a
// download the user asks for, shown with their source and date beside the boxes' texts.
// "Put into the grid" accepts the dialog; the page then fills its boxes from rates(). A
// file or download that fails is said here and changes nothing.
class ReferenceRatesDialog : public PageLifecycle<QDialog>
{
    Q_OBJECT
public:
    // `current`: the boxes' texts in grid order, column * 5 + row.
    ReferenceRatesDialog(std::array<QString, 15> current, QWidget* parent);
    ~ReferenceRatesDialog() override;

    // The rates shown, once read whole; what "Put into the grid" puts in.
    const std::optional<ReferenceRates>& rates() const { return m_rates; }

    void reject() override;
    // Tests download from a server of their own on 127.0.0.1.
    void setAddressForTesting(const QUrl& address) { m_address = address; }

    QPushButton* OpenFile = nullptr;
    QPushButton* Download = nullptr;
    QPushButton* StopDownload = nullptr;
    QLabel* Status = nullptr;
    QLabel* Source = nullptr;
    QLabel* RatesDate = nullptr;
    QLabel* Stale = nullptr;
    QLabel* PreviewCaption = nullptr;
    QTableWidget* Preview = nullptr;
    QPushButton* PutIntoGrid = nullptr;
    QPushButton* Cancel = nullptr;

protected:
    void buildControls() override;
    void renewLanguage() override;

private:
    void setUpPreview();
    void layOut();
    void openFile();
    void startDownload();
    void stopDownload();
    void present(const Result<ReferenceRates>& read);
    // Says `message` in the dialog, and to a screen reader at once.
    void say(const UserMessage& message);
    void setRunning(bool running);
    void fillPreview();

    std::array<QString, 15> m_current;
    std::optional<ReferenceRates> m_rates;
    UserMessage m_status;
    QUrl m_address;
    // Made on the first download: the network code loads only then.
    RateDownload* m_download = nullptr;
    bool m_running = false;
};

} // namespace Trelk
