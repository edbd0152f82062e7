#pragma once

// A small structure and data document for the quarterly entry: two objects
// in section А (1 and 2), object 1 also in section Б, a frozen object and a
// future object that are never listed, and an object whose section uses a
// cost type the structure does not know.

#include "app_state.h"

#include <QString>

namespace entry_fixture {

inline QString structureMarkup()
{
    return QStringLiteral(
        "<nomenclatures version='2026.1' hash=''>"
        "<raz><src id='1' name='Републикански бюджет' code='01-100'><type id='1' code='01-100-01'>Субсидия</type></src>"
        "<src id='2' name='Собствени средства' code='02-200'/></raz>"
        "<pos><src id='1' name='СМР'/><src id='2' name='МиС'/><src id='3' name='ППР'/><src id='4' name='Др.'/></pos>"
        "<directories><dir id='1' name='Функция 1'><dir id='12' name='Дейност 12'/></dir></directories>"
        "</nomenclatures>");
}

// Section А of object 1: СМР plan 1000 (a1 100, a2..a4 200), МиС plan 500,
// ППР plan 0 with an amount, two sources (900 and 600). Section Б: one cost
// type and one source. Object 2, section А: ППР 400, one source.
inline QString dataMarkup()
{
    return QStringLiteral(
        "<?xml version='1.0' encoding='windows-1251'?>"
        "<positions version=\"2026.1\" muni=\"0\">"
        "<dir id=\"1\"><dir id=\"12\">"
        "<element id=\"1\" stop=\"0\" sip=\"0\" future=\"0\" investproject=\"0\"><name>Училище „Христо Ботев“</name>"
        "<group id=\"1\"><pos>"
        "<src id=\"1\" a1=\"100\" a2=\"200\" a3=\"200\" a4=\"200\">1000</src>"
        "<src id=\"2\" a1=\"0\" a2=\"0\" a3=\"0\" a4=\"0\">500</src>"
        "<src id=\"3\" a1=\"7\" a2=\"7\" a3=\"7\" a4=\"7\">0</src>"
        "</pos><raz>"
        "<src id=\"1\" type=\"1\" a1=\"100\" a2=\"200\" a3=\"200\" a4=\"200\">900</src>"
        "<src id=\"2\" type=\"\" a1=\"7\" a2=\"7\" a3=\"7\" a4=\"7\">600</src>"
        "</raz></group>"
        "<group id=\"2\"><pos><src id=\"1\" a1=\"0\" a2=\"0\" a3=\"0\" a4=\"0\">300</src></pos>"
        "<raz><src id=\"2\" type=\"\" a1=\"0\" a2=\"0\" a3=\"0\" a4=\"0\">300</src></raz></group>"
        "</element>"
        "<element id=\"2\" stop=\"0\" sip=\"0\" future=\"0\" investproject=\"0\"><name>Път [II-19]</name>"
        "<group id=\"1\"><pos><src id=\"3\" a1=\"0\" a2=\"0\" a3=\"0\" a4=\"0\">400</src></pos>"
        "<raz><src id=\"1\" type=\"1\" a1=\"0\" a2=\"0\" a3=\"0\" a4=\"0\">400</src></raz></group>"
        "</element>"
        "<element id=\"3\" stop=\"1\" sip=\"0\" future=\"0\" investproject=\"0\"><name>Замразен</name>"
        "<group id=\"1\"><pos><src id=\"1\">10</src></pos><raz><src id=\"2\" type=\"\">10</src></raz></group>"
        "</element>"
        "<element id=\"5\" stop=\"0\" sip=\"0\" future=\"0\" investproject=\"0\"><name>Непознат разход</name>"
        "<group id=\"4\"><pos><src id=\"9\" a1=\"0\" a2=\"0\" a3=\"0\" a4=\"0\">70</src>"
        "<src id=\"1\" a1=\"0\" a2=\"0\" a3=\"0\" a4=\"0\">30</src></pos>"
        "<raz><src id=\"2\" type=\"\" a1=\"0\" a2=\"0\" a3=\"0\" a4=\"0\">100</src></raz></group>"
        "</element>"
        "</dir></dir>"
        "<future><dir id=\"1\"><dir id=\"12\">"
        "<element id=\"4\" stop=\"0\" sip=\"0\" future=\"1\" investproject=\"0\"><name>Бъдещ</name>"
        "<group id=\"1\"><pos><src id=\"1\">50</src></pos><raz><src id=\"2\" type=\"\">50</src></raz></group>"
        "</element></dir></dir></future>"
        "</positions>");
}

// Fills the documents of a state and its cached lists, as the start-up does.
inline void load(core::AppState& state, int workPart)
{
    state.StrDoc.loadText(structureMarkup());
    state.RazSrcList = state.StrDoc.select(QStringLiteral("/nomenclatures/raz/src"));
    state.PosSrcList = state.StrDoc.select(QStringLiteral("/nomenclatures/pos/src"));
    state.ElmDoc.loadText(dataMarkup());
    state.WorkYear = 2026;
    state.WorkPart = workPart;
    state.WorkRazp = QStringLiteral("mrrb");
    state.WorkRazpName = QStringLiteral("МРРБ");
    state.CurPath = QStringLiteral("/positions");
}

} // namespace entry_fixture
