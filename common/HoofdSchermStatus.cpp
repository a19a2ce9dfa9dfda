/*
 * Hands out one shared HoofdSchermStatus, made on the first call.
 */
#include "common/HoofdSchermStatus.h"

HoofdSchermStatus &Hoofdscherm()
{
    static HoofdSchermStatus status;
    return status;
}
