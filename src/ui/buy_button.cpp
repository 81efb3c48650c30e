#include "ui/buy_button.h"

namespace bq {

void BuyButton::Click() {
    OnClick();
}

}  // namespace bq
