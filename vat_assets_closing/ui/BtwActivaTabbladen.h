#pragma once
// Registers the tab sheets of the VAT return and the fixed assets with the main
// window's factory: TTbsVwkBtw, TTbsPrtBtw, TTbsMutAfs, TTbsVwkAfsJnp, TTbsPrtAfs.

void RegistreerBtwActivaTabbladen();
