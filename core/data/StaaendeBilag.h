#pragma once
// Which vouchers stand in the books as entries of their own, for the checks that ask whether
// something is already booked (a purchase, a deduction, a line without account to mend).

namespace brakvo::data {

// True for voucher `b` while it is posted, outside the trash, reversing nothing and not reversed
// by a voucher outside the trash: a reversed entry and its reversal together undo each other.
inline constexpr const char* kStaaendeBilag =
    "b.postert = 1 AND b.slettet_tidspunkt IS NULL AND (b.reversering_av IS NULL OR b.reversering_av = '')"
    " AND NOT EXISTS (SELECT 1 FROM bilag r WHERE r.reversering_av = b.nummer AND r.slettet_tidspunkt IS NULL)";

}  // namespace brakvo::data
