#pragma once

#include <QString>

// An amount as a bank prints it in a statement: "CNY 123.18", "CNY13.50", "RMB 5", "人民币 12",
// "¥1,234.50", "8,000.00(CN)", padded with blanks or tabs, or "-" / nothing in the unused one
// of two columns. The number itself is read as the payment services' bills write it.
struct PrintedAmount
{
    enum class Kind {
        Blank,         // nothing, or a dash standing for nothing
        Amount,        // in yuan
        OtherCurrency, // a number in another currency ("USD 12.00"): read, but no yuan
        NotAnAmount,
    };

    Kind kind = Kind::NotAnAmount;
    double value = 0; // signed; set for Amount and OtherCurrency

    static PrintedAmount read(const QString &text);
};
