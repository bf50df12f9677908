#include "pictures.h"

#include <QIcon>
#include <QString>

namespace quendrel {

QIcon programIcon()
{
    return QIcon(QString::fromLatin1(kProgramIconResource));
}

}  // namespace quendrel
