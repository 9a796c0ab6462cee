#pragma once
// Waits for the outcome of a call that answers through a callback, for the callers (operator
// commands, tests, imports) that have nothing else to do meanwhile.

#include <functional>
#include <future>

#include "server/Result.h"

namespace server {

template <typename T>
Result<T> Await(const std::function<void(std::function<void(Result<T>)>)>& start) {
    auto outcome = std::make_shared<std::promise<Result<T>>>();
    std::future<Result<T>> finished = outcome->get_future();
    start([outcome](Result<T> result) { outcome->set_value(std::move(result)); });
    return finished.get();
}

}  // namespace server
