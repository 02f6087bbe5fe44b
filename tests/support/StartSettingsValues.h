#pragma once

#include <ostream>

#include "app/StartSettingsDlg.h"

// The four members of the settings dialog as one value, to hand in and read back.
struct Values {
    int from, to, count, order;
    bool operator==(const Values&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Values& v)
{
    return os << "{" << v.from << ", " << v.to << ", " << v.count << ", " << v.order << "}";
}

inline void Hand(CStartSettingsDlg& dlg, Values v)
{
    dlg.m_nFromNumber = v.from;
    dlg.m_nToNumber = v.to;
    dlg.m_nQuestionCount = v.count;
    dlg.m_nOrder = v.order;
}
inline Values Members(const CStartSettingsDlg& dlg)
{
    return {dlg.m_nFromNumber, dlg.m_nToNumber, dlg.m_nQuestionCount, dlg.m_nOrder};
}
