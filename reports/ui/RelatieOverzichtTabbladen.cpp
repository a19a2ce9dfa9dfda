/*
 * Passes each sheet class of the relation overviews, the result overview and the report tools to
 * Registreer, keyed by a string equal to its class name. TTbsBekDebSal and TTbsBekCreSal are one
 * class set up for two relation kinds, yet each gets its own key, so each can be created with only
 * a parent.
 */
#include "reports/ui/RelatieOverzichtTabbladen.h"

#include "common/ui/TabbladFabriek.h"
#include "reports/ui/TbsBekDebSal.h"
#include "reports/ui/TbsPrtDeb.h"
#include "reports/ui/TbsPrtGrbRes.h"
#include "reports/ui/TbsRapportgenerator.h"
#include "reports/ui/TbsSysteemArchief.h"
#include "reports/ui/TbsSysteemRapport.h"

void RegistreerRelatieOverzichtTabbladen()
{
    Registreer<TTbsBekDebSal>(QStringLiteral("TTbsBekDebSal"));
    Registreer<TTbsBekCreSal>(QStringLiteral("TTbsBekCreSal"));
    Registreer<TTbsPrtDeb>(QStringLiteral("TTbsPrtDeb"));
    Registreer<TTbsPrtCre>(QStringLiteral("TTbsPrtCre"));
    Registreer<TTbsPrtGrbRes>(QStringLiteral("TTbsPrtGrbRes"));
    Registreer<TTbsSysteemArchief>(QStringLiteral("TTbsSysteemArchief"));
    Registreer<TTbsSysteemRapport>(QStringLiteral("TTbsSysteemRapport"));
    Registreer<TTbsRapportgenerator>(QStringLiteral("TTbsRapportgenerator"));
}
