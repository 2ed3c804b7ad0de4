#!/usr/bin/env node
// Writes the reference lunar calendar that tests/calendar compares the program with, day by
// day from 1900-01-31 to 2100-12-31. The numbers come from lunar-javascript, an astronomical
// implementation of the Chinese calendar in China Standard Time, so the tests need neither
// npm nor the network.
//
//   cd scripts/calendar && npm install && node make_lunar_reference.js > ../../tests/calendar/lunar_reference.txt
//
// The file is kept small by writing only where something changes:
//   M first-day lunar-year month leap(1/0) length     one row per lunar month
//   T year day-of-month x 24 (小寒 first)              the solar terms of a Gregorian year
//   G first-day year-text month-text                   the sexagenary year and month from that day
//   D day day-text                                     the sexagenary day of the first day
// The sexagenary year follows 立春 by whole days (it turns on the day of 立春, as the month
// does on the day of its first term).

'use strict';

const { Solar } = require('lunar-javascript');
const version = require('lunar-javascript/package.json').version;

const first = Solar.fromYmd(1900, 1, 31);
const last = Solar.fromYmd(2100, 12, 31);

const pad = (n) => String(n).padStart(2, '0');
const ymd = (s) => `${s.getYear()}-${pad(s.getMonth())}-${pad(s.getDay())}`;

const out = [];
out.push(`# lunar-javascript ${version}; written by scripts/calendar/make_lunar_reference.js`);

const STEMS = '甲乙丙丁戊己庚辛壬癸';
const BRANCHES = '子丑寅卯辰巳午未申酉戌亥';
const cycleIndex = (text) => {
    for (let i = 0; i < 60; ++i) {
        if (STEMS[i % 10] + BRANCHES[i % 12] === text)
            return i;
    }
    throw new Error(`not a sexagenary text: ${text}`);
};

const months = [];
const gan = [];
const terms = new Map(); // year -> array of 24 days
let dayIndex = -1;
let previousMonth = null;
let previousGan = '';

for (let solar = first; !solar.isAfter(last); solar = solar.next(1)) {
    const lunar = solar.getLunar();
    const leap = lunar.getMonth() < 0 ? 1 : 0;
    const month = Math.abs(lunar.getMonth());
    if (lunar.getDay() === 1 || previousMonth === null) {
        if (lunar.getDay() !== 1)
            throw new Error('the range does not start on a new moon');
        previousMonth = { start: ymd(solar), year: lunar.getYear(), month, leap, length: 0 };
        months.push(previousMonth);
    }
    previousMonth.length += 1;

    const term = lunar.getJieQi();
    if (term) {
        const names = '小寒大寒立春雨水惊蛰春分清明谷雨立夏小满芒种夏至小暑大暑立秋处暑白露秋分寒露霜降立冬小雪大雪冬至';
        const n = names.indexOf(term) / 2;
        if (!Number.isInteger(n) || n < 0)
            throw new Error(`unknown term ${term}`);
        if (Math.floor(n / 2) + 1 !== solar.getMonth())
            throw new Error(`term ${term} outside its month on ${ymd(solar)}`);
        if (!terms.has(solar.getYear()))
            terms.set(solar.getYear(), new Array(24).fill(0));
        terms.get(solar.getYear())[n] = solar.getDay();
    }

    const g = `${lunar.getYearInGanZhiByLiChun()} ${lunar.getMonthInGanZhi()}`;
    if (g !== previousGan) {
        gan.push(`G ${ymd(solar)} ${g}`);
        previousGan = g;
    }

    const d = cycleIndex(lunar.getDayInGanZhi());
    if (dayIndex >= 0 && d !== (dayIndex + 1) % 60)
        throw new Error(`the day cycle breaks on ${ymd(solar)}`);
    if (dayIndex < 0)
        out.push(`D ${ymd(solar)} ${lunar.getDayInGanZhi()}`);
    dayIndex = d;
}

// 1900's 小寒 and 大寒 fall before the range starts; take them from the same source.
for (const [month, day] of [[1, 1], [1, 2], [1, 3], [1, 4], [1, 5], [1, 6], [1, 7], [1, 8],
                            [1, 18], [1, 19], [1, 20], [1, 21], [1, 22], [1, 23], [1, 24],
                            [1, 25], [1, 26], [1, 27], [1, 28], [1, 29], [1, 30]]) {
    const term = Solar.fromYmd(1900, month, day).getLunar().getJieQi();
    if (term === '小寒')
        terms.get(1900)[0] = day;
    else if (term === '大寒')
        terms.get(1900)[1] = day;
}

for (const m of months)
    out.push(`M ${m.start} ${m.year} ${m.month} ${m.leap} ${m.length}`);
for (const [year, days] of [...terms.entries()].sort((a, b) => a[0] - b[0])) {
    if (days.includes(0))
        throw new Error(`a term of ${year} is missing`);
    out.push(`T ${year} ${days.join(' ')}`);
}
out.push(...gan);
process.stdout.write(out.join('\n') + '\n');
