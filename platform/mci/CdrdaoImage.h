#pragma once

#include "platform/mci/DiscImage.h"

#include <QTemporaryFile>

#include <memory>
#include <mutex>

typedef struct _CdIo CdIo_t;

// A disc described by a cdrdao table of contents, read through libcdio.
class CdrdaoImage : public DiscImage
{
public:
    static std::unique_ptr<CdrdaoImage> load(const QString& tocPath, QString* error);
    ~CdrdaoImage() override;

    const DiscLayout& layout() const override { return m_layout; }
    bool readAudio(int frame, int count, char* buffer) override;

private:
    CdrdaoImage() = default;

    std::unique_ptr<QTemporaryFile> m_sheet;
    CdIo_t* m_cdio = nullptr;
    DiscLayout m_layout;
    std::mutex m_mutex;
};
