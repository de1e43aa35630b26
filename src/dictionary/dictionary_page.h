#pragma once

#include <memory>

#include "app/page.h"
#include "dictionary/dictionary_lookup.h"
#include "services/web.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velmora {

class BusyPicture;
class LookupRunner;

// The dictionary page (zd): a word, the direction, the search button, the pinyin found and
// the meanings. Each look-up runs on a worker thread of its own (the web request and the
// cutting, or the offline dictionary when the chosen service has no host); every change it
// makes to the page is carried out on the interface thread. A newer look-up replaces an
// older one still under way: the older one's results are dropped.
class DictionaryPage : public Page {
    Q_OBJECT
public:
    static constexpr const char* kPageId = "zd";

    DictionaryPage(MainWindow& main, QWidget* page);
    ~DictionaryPage() override;

    void layoutFor(int W, int H) override;

    // Event actions.
    void searchClick();
    // Enter in chineseword acts as a click on search.
    void chinesewordKeyPress();

    // Whether a look-up's worker is still running.
    bool lookupRunning() const;

    // The request settings of the look-ups (tests shorten the timeouts).
    HttpTextOptions requestOptions;

    QLabel* TntLabel6 = nullptr;  // the title's shadow
    QLabel* TntLabel2 = nullptr;  // the title, over its shadow
    QLabel* dic_1 = nullptr;
    QLineEdit* chineseword = nullptr;
    QComboBox* cmbLeibie = nullptr;
    QPushButton* search = nullptr;
    BusyPicture* Image29 = nullptr;
    QLabel* lblPinyin = nullptr;
    QLabel* dic_3 = nullptr;
    QLabel* lblZidian = nullptr;
    QPlainTextEdit* memo_jieshi = nullptr;

private:
    friend class PageLookupView;
    void setMemoText(const QString& text);
    QString memoText() const;

    std::unique_ptr<LookupRunner> runner_;
};

}  // namespace velmora
