#pragma once

#include "common/pagescript.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
class TestHome;

// What a scripted run of a set-up wizard showed and ended with.
struct WizardRun
{
    bool saved = false; // whether the wizard stored what it made
    QStringList pages;  // object names of the pages shown, in order
    bool allPlayed = false;

    // Plays one act on each page the wizard shows; exec makes the wizard, runs it and tells
    // whether it stored.
    static WizardRun play(const QList<PageScript::Act> &acts, const std::function<bool()> &exec);
};

// What a user does on the pages of a set-up wizard.
namespace WizardActs {

using Act = PageScript::Act;

extern const Act goOn;
extern const Act goBack;
// Esc: the page closes without a question.
extern const Act closePage;
// "完  成" on the last page.
extern const Act complete;

// Picks the big category, the small one unless none is named, types the amount and goes on.
Act category(const QString &big, const QString &small, const QString &amount);

// Chooses the entry of that text in the named drop-down list.
void choose(QWidget *page, const char *list, const QString &name);
// The object name of the page's control that has the focus.
QString focusName(QWidget *page);

QString bigCode(TestHome &home, const QString &name);
QString smallCode(TestHome &home, const QString &name, const QString &bigName);

} // namespace WizardActs
