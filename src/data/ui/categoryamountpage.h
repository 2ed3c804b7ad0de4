#pragma once

#include "data/ui/categorylists.h"
#include "data/ui/guidepage.h"

class QComboBox;
class QFormLayout;
class QLineEdit;
class QPlainTextEdit;

// A set-up wizard's page for a category and an amount: a big category of expense or income, a
// small one under it (none: the big one itself), the amount, optionally the member it is for,
// and a remark. The kind of thing set up gives the page its texts, its category tree and
// whether it asks for a member; the page's checks are its own.
class CategoryAmountPage : public GuidePage
{
    Q_OBJECT
public:
    struct Config
    {
        QString objectName;
        QString intro;
        QString amountLabel;
        QString memberLabel; // empty: no member list
        QString remarkLabel;
        CategoryLists::Children categories;
    };

    void enter(bool returnedTo) override;

    static constexpr int maxRemarkCharacters = 200;

protected:
    CategoryAmountPage(AppContext &context, Config config, QWidget *parent);

    const CategoryLists &categories() const { return m_categories; }
    QLineEdit *amountField() const { return m_amount; }
    // The rows of the page; a kind of thing set up may add its own before the remark.
    QFormLayout *form() const { return m_form; }
    QString remark() const;
    // The chosen member's code and name; empty without members or a member list.
    QString memberCode() const;
    QString memberName() const;

    // What else a page that comes up anew forgets.
    virtual void restart() {}

private:
    void fillMembers();

    CategoryLists m_categories;
    QFormLayout *m_form = nullptr;
    QLineEdit *m_amount = nullptr;
    QComboBox *m_member = nullptr;
    QPlainTextEdit *m_remark = nullptr;
};
