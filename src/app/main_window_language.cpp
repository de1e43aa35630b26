// The main window's interface language: its four language actions, the chooser and the
// captions of pages built after a language was applied.
#include <QComboBox>

#include "app/app_context.h"
#include "app/control_steps.h"
#include "app/language_walk.h"
#include "app/main_window.h"
#include "app/page.h"
#include "app/recorder_panel.h"
#include "services/tone_judge.h"

namespace velmora {

namespace {

tone::Language ToneLanguage(LanguageAction action) {
    switch (action) {
        case LanguageAction::SimplifiedChinese:
            return tone::Language::SimplifiedChinese;
        case LanguageAction::TraditionalChinese:
            return tone::Language::TraditionalChinese;
        case LanguageAction::Japanese:
            return tone::Language::Japanese;
        default:
            return tone::Language::English;
    }
}

}  // namespace

bool MainWindow::ApplyLanguageFile(const QString& languageName, bool quiet) {
    LanguageFile file = LoadLanguageFile(context_.paths(), languageName);
    if (!file.ok()) {
        if (!quiet) {
            context_.platform().messageBox(file.error, QString(), Platform::Icon::Error,
                                           Platform::Ok);
        }
        return false;
    }
    ApplyCaptions(this, *file.text, MenuItems::Translate);
    languageText_ = std::move(file.text);
    return true;
}

void MainWindow::ApplyLanguage(LanguageAction action) {
    if (action != LanguageAction::None) RunLanguageAction(action, true);
}

bool MainWindow::RunLanguageAction(LanguageAction action) {
    return RunLanguageAction(action, false);
}

bool MainWindow::RunLanguageAction(LanguageAction action, bool startUp) {
    const LanguageStep step = LanguageSteps(action);
    if (step.fileName.isEmpty()) return false;
    // At start-up a missing file leaves the built-in captions, silently; the rest of the
    // action still runs, so the chooser shows the stored language.
    if (!ApplyLanguageFile(step.fileName, startUp) && !startUp) return false;

    languageLayout_.apply(step);
    if (step.radioPyzh1Left) {
        const int left = *step.radioPyzh1Left;
        controlSteps_->set(QStringLiteral("radio_pyzh1"),
                           [left](QWidget* w) { w->move(left, w->y()); });
    }
    if (step.hskFields) {
        const HskFieldPlace place = *step.hskFields;
        for (const char* name : {"hsk_xh", "hsk_py", "hsk_cx", "hsk_english"}) {
            controlSteps_->set(QString::fromLatin1(name), [place](QWidget* w) {
                w->setGeometry(place.left, w->y(), place.width, w->height());
            });
        }
    }
    if (step.englishLessonNames) {
        controlSteps_->set(QStringLiteral("TntComboBox1"), [](QWidget* w) {
            auto* box = qobject_cast<QComboBox*>(w);
            if (!box) return;
            // Refilled as the program's own doing: the chooser's change action does not run.
            const QSignalBlocker block(box);
            box->clear();
            box->addItems(EnglishLessonNames());
            box->setCurrentIndex(0);
        });
    }
    {
        const QSignalBlocker block(ComboBox1);
        ComboBox1->setCurrentIndex(step.comboIndex);
    }
    appliedLanguage_ = step.fileName;
    // The tone judgement is built in code, in each language.
    recorder_->setLanguage(ToneLanguage(action));
    relayout();
    return true;
}

void MainWindow::menu_21Click() {
    RunLanguageAction(LanguageAction::SimplifiedChinese);
}

void MainWindow::menu_22Click() {
    RunLanguageAction(LanguageAction::TraditionalChinese);
}

void MainWindow::menu_23Click() {
    RunLanguageAction(LanguageAction::English);
}

void MainWindow::menu_24Click() {
    RunLanguageAction(LanguageAction::Japanese);
}

void MainWindow::ComboBox1Change() {
    const std::optional<LanguageChoice> choice = ComboBoxChoice(ComboBox1->currentIndex());
    if (!choice) return;
    if (!RunLanguageAction(choice->action)) {
        // The captions stayed as they were: so does the chooser, and nothing is stored.
        if (languageLayout_.current != LanguageAction::None) {
            const QSignalBlocker block(ComboBox1);
            ComboBox1->setCurrentIndex(LanguageComboIndex(languageLayout_.current));
        }
        return;
    }
    context_.options().write(QStringLiteral("language"), QStringLiteral("language"),
                             choice->code.text());
}

void MainWindow::PageBuilt(Page* page) {
    if (!languageText_ && controlSteps_->isEmpty()) return;
    if (languageText_) ApplyCaptions(page->widget(), *languageText_, MenuItems::Translate);
    controlSteps_->applyTo(page->widget());
    // The new captions have their own lengths.
    page->layoutFor(width(), height());
}

}  // namespace velmora
