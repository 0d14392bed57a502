/*
 * Prices one collectible in another from the database's trade records and carries out the
 * exchange. ConversionFor lets Search find a price and passes it through the caller's function;
 * CanAfford holds it against the view model, and Convert moves both amounts. NaN stands for "no
 * price" along the whole path.
 */
#include "game/shop/TradeCenter.h"

#include "game/shop/Database.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace OrvanePackages::Tech::Trade {

using OrvanePackages::Tool::Data::Database;

void TradeCenter::OnInitializationComplete() {
    info.clear();
    // These pointers are borrowed from the database, so they are valid only while its records
    // live.
    for (const auto& record : Database::Records().tradeInfos)
        info.push_back(record.get());
}

const TradeInfo* TradeCenter::GetTradeInfo(int32_t id) const {
    for (const TradeInfo* t : info)
        if (t->convertibleSourceId == id) return t;
    return nullptr;
}

double TradeCenter::Search(int32_t from, int32_t to, double amount,
                           std::vector<int32_t>& visiting) const {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const TradeInfo* record = GetTradeInfo(from);
    // A record met again on the way down is a loop of records: it prices nothing.
    if (!record || std::find(visiting.begin(), visiting.end(), from) != visiting.end()) return nan;
    // Direct targets are tried before any deeper record, so a direct rate wins over a chain.
    for (size_t i = 0; i < record->Count(); ++i) {
        const auto [target, rate] = (*record)[i];
        if (target == to) return rate * amount;
    }
    visiting.push_back(from);
    double result = nan;
    for (size_t i = 0; i < record->Count() && std::isnan(result); ++i)
        result = Search((*record)[i].first, to, amount, visiting);
    // visiting holds just the current path, so another branch may still pass through this record.
    visiting.pop_back();
    return result;
}

double TradeCenter::ConversionFor(int32_t from, int32_t to, double amount,
                                  const TradeFunction& func) const {
    std::vector<int32_t> visiting;
    double result = Search(from, to, amount, visiting);
    // func never sees NaN, and an empty func leaves the price unchanged.
    if (!std::isnan(result) && func) result = func(result);
    return result;
}

bool TradeCenter::CanAfford(int32_t from, int32_t to, double amount,
                            const TradeFunction& func) const {
    const double cost = ConversionFor(from, to, amount, func);
    // A price that is no number, or negative, would charge nothing or pay the player.
    if (!std::isfinite(cost) || cost < 0 || !viewModel) return false;
    // Spending is expressed as a negative amount, here and in Collect.
    return viewModel->CanAfford(from, -cost);
}

bool TradeCenter::Convert(int32_t from, int32_t to, double amount, const TradeFunction& func) {
    if (!CanAfford(from, to, amount, func)) return false;
    // The price is worked out a second time, so func runs twice per exchange and should give the
    // same answer both times.
    const double cost = ConversionFor(from, to, amount, func);
    auto* target = viewModel->FindWithConfigId(to);
    // The goods are checked before anything is paid. At a rate of 2 without func, an amount of 3
    // then takes 6 of `from` and adds 3 of `to`.
    if (!target || !target->CanCollect(amount)) return false;
    // The payment and the goods reach the disk together or not at all.
    Database::Batch batch;
    viewModel->Collect(from, -cost);
    viewModel->Collect(to, amount);
    return true;
}

} // namespace OrvanePackages::Tech::Trade
