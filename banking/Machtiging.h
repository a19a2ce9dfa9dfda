#pragma once
// The one-page mandate form "Machtiging" that a debtor signs: the kind of mandate
// ("Doorlopende machtiging" or "Eenmalige machtiging"), the firm that collects with its
// creditor identifier, the text of the permission, the mandate reference, the fixed
// note on reversals, the debtor's name, address and account and lines to sign on.

class Rapport;
class RijenBron;
struct MachtigingGegevens;

void MachtigingOpbouwen(Rapport &rapport, const MachtigingGegevens &gegevens);
// The form prints once: a source of one row.
RijenBron MachtigingBron();
