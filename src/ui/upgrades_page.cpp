/*
 * Toggles the upgrades panel and keeps the UI manager's list of open pages in step when it opens.
 * The panel's own active flag decides the direction, so the same call serves both the opening and
 * the closing control.
 */
#include "ui/upgrades_page.h"

#include "core/game_manager.h"
#include "core/game_services.h"
#include "platform/runtime/game_object.h"
#include "platform/services/analytics_client.h"
#include "ui/ui_manager.h"

namespace bq {

void UpgradesPage::OpenCloseUpgradesPage() {
    GameObject& page = gameObject();
    if (page.activeSelf()) {
        // Closing only hides: the panel stays listed as the open page.
        page.SetActive(false);
        PlaySound(runtime(), "close");
        return;
    }
    PlaySound(runtime(), "open");
    AnalyticsClient::Event("Upgrades_Page_Opened",
                           GameManager::instance ? GameManager::instance->UnlockedItemToLevel() : -1);
    if (UIManager* ui = UIManager::instance.Get()) {
        for (const Ref<GameObject>& opened : ui->OpenedPages) {
            if (opened) opened->SetActive(false);
        }
        // The list is emptied only after its pages are hidden, then holds this panel alone.
        ui->OpenedPages.clear();
        ui->OpenedPages.emplace_back(&page);
    }
    page.SetActive(true);
}

}  // namespace bq
