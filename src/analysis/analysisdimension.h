#pragma once

// What an analysis window divides the entries of its span by.
enum class AnalysisDimension {
    ByDate,    // one row per month, with the average per day
    ByItem,    // one row per category
    ByMember,  // one row per family member
    Composite, // month by category by member
};
